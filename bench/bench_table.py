#!/usr/bin/env python3
"""Prints one Markdown table from the benchmarks' JSON output and the idle measurement.
Usage: bench_table.py OUT_DIR   (OUT_DIR holds screen.json, print.json, process.json, idle.txt)"""
import json
import os
import platform
import re
import sys

out = sys.argv[1]


def load(name):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    results = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
        name = re.sub(r"/(real_time|min_time:[0-9.]+)", "", b["name"])
        results[name] = dict(b, seconds=b["real_time"] * scale)
    return results


r = {}
for name in ("screen.json", "print.json", "process.json"):
    r.update(load(name))


def seconds(name):
    return r[name]["seconds"] if name in r else None


def show_time(s):
    if s is None:
        return "n/a"
    if s < 1e-6:
        return f"{s * 1e9:.0f} ns"
    if s < 1e-3:
        return f"{s * 1e6:.1f} µs"
    return f"{s * 1e3:.2f} ms" if s < 1 else f"{s:.2f} s"


rows = []


def row(what, value, baseline, base_name, ratio, target="", met=None):
    verdict = "" if met is None else ("met" if met else "missed")
    rows.append((what, value, baseline, base_name, ratio, target, verdict))


def ratio_row(what, name, base, base_name, limit=None, faster=False):
    t, b = seconds(name), seconds(base)
    if t is None or b is None:
        row(what, show_time(t), show_time(b), base_name, "n/a", "" if limit is None else
            (f"≥ {limit}×" if faster else f"≤ {limit}×"), None)
        return
    ratio = b / t if faster else t / b
    target, met = "", None
    if limit is not None:
        target = f"≥ {limit}× faster" if faster else f"≤ {limit}×"
        met = ratio >= limit if faster else ratio <= limit
    text = f"{ratio:.1f}× faster" if faster else f"{ratio:.1f}×"
    row(what, show_time(t), show_time(b), base_name, text, target, met)


for mode, label in ((0, "VGA"), (1, "EGA"), (2, "CGA")):
    ratio_row(f"full redraw, {label}", f"BM_FullRedraw/mode:{mode}",
              f"BM_FramebufferFill/mode:{mode}", "one framebuffer fill",
              3 if label == "VGA" else None)
for name, label in (("EpsonCurve/125", "Epson/IBM printout at 1.25"),
                    ("LaserJetCurve/125", "LaserJet printout at 1.25"),
                    ("KeCurve", "K&E printout"), ("SettingsPage", "settings page")):
    ratio_row(label, f"BM_{name}", f"BM_CopyBytes/{name}", "copying as many bytes")
for name, label in (("EpsonJob", "Epson/IBM job"), ("LaserJetJob", "LaserJet job"),
                    ("KeJob", "K&E job")):
    row(f"{label} rendered to PDF", show_time(seconds(f"BM_RenderPdf/{name}")), "", "", "")
ratio_row("headless session (start, VGA, help, load, print, exit)", "BM_HeadlessSession",
          "BM_TrivialProcess", "starting /bin/true", 10)
ratio_row("`ovcurve print` LaserJet to PDF", "BM_OvcurvePrintPdf", "BM_MatplotlibPdf",
          "matplotlib script to PDF", 50, faster=True)
ratio_row("`ovcurve print` LaserJet to PDF", "BM_OvcurvePrintPdf", "BM_TrivialProcess",
          "starting /bin/true")

peak = r.get("BM_HeadlessSession", {}).get("peak_MiB")
row("peak memory of the session", "n/a" if peak is None else f"{peak:.1f} MiB", "", "", "",
    "< 32 MiB", None if peak is None else peak < 32)
peak = r.get("BM_OvcurvePrintPdf", {}).get("peak_MiB")
row("peak memory of `ovcurve print` to PDF", "n/a" if peak is None else f"{peak:.1f} MiB", "",
    "", "", "", None)
idle = "n/a"
if os.path.exists(os.path.join(out, "idle.txt")):
    idle = open(os.path.join(out, "idle.txt")).read().strip() or "n/a"
row("idle window at the main screen (Xvfb)", idle if idle == "n/a" else f"{idle} % of one core",
    "", "", "", "< 1 %", None if idle == "n/a" else float(idle) < 1.0)

cpu = "unknown"
try:
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
except OSError:
    pass
print(f"Machine: {cpu}, {os.cpu_count()} logical CPUs (nproc {len(os.sched_getaffinity(0))}),"
      f" {platform.system()} {platform.release()}")
print()
print("| measurement | time | baseline | baseline is | ratio | target | |")
print("|---|---|---|---|---|---|---|")
for cells in rows:
    print("| " + " | ".join(cells) + " |")
