#!/usr/bin/python3
"""The start-up protection curve drawn to PDF with matplotlib, as a peer of `ovcurve print`:
log-log axes from 0.1 to 100 times FLA and 0.01 s to 1000 s, the full decade grid, the trip
curve's segments and its markers. Usage: startup_curve.py OUT.pdf"""
import sys

import matplotlib

matplotlib.use("pdf")
import matplotlib.pyplot as plt  # noqa: E402

# Start-up settings: IOC 800 % after 1 cycle at 60 Hz, LRC 600 % for 15 s, UTC 100 %.
ioc, ioc_delay = 8.0, 1 / 60
lrc, stall = 6.0, 15.0
utc = 1.0
k = lrc * lrc * stall  # the I²t constant
top = 1000.0

fig, ax = plt.subplots(figsize=(3.75 + 1.5, 6.25 + 1.5))
ax.set_xscale("log")
ax.set_yscale("log")
ax.set_xlim(0.1, 100)
ax.set_ylim(0.01, top)
ax.grid(True, which="both", color="black", linewidth=0.3)

# Ultimate trip vertical, the I²t curve, the overcurrent vertical down to its delay.
currents = [utc + (ioc - utc) * i / 200 for i in range(201)]
ax.plot([utc, utc], [top, k / utc**2], color="black", linewidth=1.5)
ax.plot(currents, [k / i**2 for i in currents], color="black", linewidth=1.5)
ax.plot([ioc, ioc], [k / ioc**2, ioc_delay], color="black", linewidth=1.5)
# Markers: the overcurrent tick at its delay, the cross at the locked rotor point.
ax.plot([ioc / 1.3, ioc * 1.3], [ioc_delay, ioc_delay], color="black", linewidth=1.5)
ax.plot([lrc], [stall], marker="+", markersize=12, color="black")

ax.set_xlabel("Current (Full Load Amps)")
ax.set_ylabel("Time in seconds")
ax.set_title("KALDERMONTEX ELECTRIC CORPORATION\nORVELAN-3X Custom Protection Curve", fontsize=9)
fig.savefig(sys.argv[1])
