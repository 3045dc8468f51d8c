#!/usr/bin/env python3
"""Prints one Markdown table from the benchmarks' JSON output and the idle measurement.
Usage: bench_table.py OUT_DIR [BEFORE_DIR REVISION]
OUT_DIR holds screen.json, print.json, process.json and idle.txt; BEFORE_DIR the same
benchmarks of the program at REVISION, run beside them, whose figures go in a column of their
own. A benchmark repeated (--benchmark_repetitions) counts by its median."""
import json
import os
import platform
import re
import sys

out = sys.argv[1]
before_dir = sys.argv[2] if len(sys.argv) > 2 else None
before_name = sys.argv[3] if len(sys.argv) > 3 else "before"


def load(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    results = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
        name = re.sub(r"/(real_time|min_time:[0-9.]+)", "", b.get("run_name", b["name"]))
        results[name] = dict(b, seconds=b["real_time"] * scale)
    return results


def load_all(folder):
    r = {}
    for name in ("screen.json", "print.json", "process.json"):
        r.update(load(folder, name))
    return r


def show_time(s):
    if s is None:
        return "n/a"
    if s < 1e-6:
        return f"{s * 1e9:.0f} ns"
    if s < 1e-3:
        return f"{s * 1e6:.1f} µs"
    return f"{s * 1e3:.2f} ms" if s < 1 else f"{s:.2f} s"


def measure(r):
    """The table's rows for one program's results: (what, value, baseline, baseline is,
    ratio, target, met-or-None)."""
    rows = []

    def seconds(name):
        return r[name]["seconds"] if name in r else None

    def ratio_row(what, name, base, base_name, limit=None, faster=False, at_most=None):
        """limit bounds the ratio; at_most (seconds) bounds the time itself instead."""
        t, b = seconds(name), seconds(base)
        target = "" if limit is None else (f"≥ {limit}× faster" if faster else f"≤ {limit}×")
        if at_most is not None:
            target = f"≤ {show_time(at_most)}"
        if t is None or b is None:
            met = None if at_most is None or t is None else t <= at_most
            rows.append((what, show_time(t), show_time(b), base_name, "n/a", target, met))
            return
        ratio = b / t if faster else t / b
        met = None if limit is None else (ratio >= limit if faster else ratio <= limit)
        if at_most is not None:
            met = t <= at_most
        # Two decimals near a target of a few times, so that a miss never reads as the target.
        shown = f"{ratio:.2f}" if ratio < 10 else f"{ratio:.1f}"
        text = f"{shown}× faster" if faster else f"{shown}×"
        rows.append((what, show_time(t), show_time(b), base_name, text, target, met))

    def peak_row(what, name, limit):
        peak = r.get(name, {}).get("peak_MiB")
        rows.append((what, "n/a" if peak is None else f"{peak:.1f} MiB", "", "", "",
                     f"≤ {limit} MiB", None if peak is None else peak <= limit))

    # What the screen does for a key has to be there by the next frame a person could see.
    for bench, what in (("BM_FullRedraw", "full redraw"),
                        ("BM_FullRedrawNewSettings", "full redraw after new settings"),
                        ("BM_FrequencyKey", "the key 6 (frequency, graph, curve)")):
        for mode, label in ((0, "VGA"), (1, "EGA"), (2, "CGA")):
            ratio_row(f"{what}, {label}", f"{bench}/mode:{mode}",
                      f"BM_FramebufferFill/mode:{mode}", "one framebuffer fill", at_most=1e-3)
    for name, label in (("EpsonCurve/125", "Epson/IBM printout at 1.25"),
                        ("LaserJetCurve/125", "LaserJet printout at 1.25"),
                        ("KeCurve", "K&E printout"), ("SettingsPage", "settings page")):
        ratio_row(label, f"BM_{name}", f"BM_CopyBytes/{name}", "copying as many bytes")
    for name, label in (("EpsonJob", "Epson/IBM job"), ("LaserJetJob", "LaserJet job"),
                        ("KeJob", "K&E job")):
        rows.append((f"{label} rendered to PDF", show_time(seconds(f"BM_RenderPdf/{name}")),
                     "", "", "", "", None))
    ratio_row("headless session (start, VGA, help, load, print, exit)", "BM_HeadlessSession",
              "BM_TrivialProcess", "starting /bin/true", 10)
    ratio_row("`ovcurve print` LaserJet to PDF", "BM_OvcurvePrintPdf", "BM_MatplotlibPdf",
              "matplotlib script to PDF", 100, faster=True)
    ratio_row("`ovcurve print` LaserJet to PDF", "BM_OvcurvePrintPdf", "BM_TrivialProcess",
              "starting /bin/true", 8)
    ratio_row("`ovcurve study`, ten devices and a 60 s record at 1 kHz, text",
              "BM_OvcurveStudy/text", "BM_TrivialProcess", "starting /bin/true", 10)
    ratio_row("`ovcurve study`, ten devices and a 60 s record at 1 kHz, the sheet as PDF",
              "BM_OvcurveStudy/sheet_pdf", "BM_TrivialProcess", "starting /bin/true", 10)
    peak_row("peak memory of the session", "BM_HeadlessSession", 32)
    peak_row("peak memory of `ovcurve print` to PDF", "BM_OvcurvePrintPdf", 16)
    return rows


rows = measure(load_all(out))
old = measure(load_all(before_dir)) if before_dir else None
idle = "n/a"
if os.path.exists(os.path.join(out, "idle.txt")):
    idle = open(os.path.join(out, "idle.txt")).read().strip() or "n/a"
rows.append(("idle window at the main screen (Xvfb)",
             idle if idle == "n/a" else f"{idle} % of one core", "", "", "", "< 1 %",
             None if idle == "n/a" else float(idle) < 1.0))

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
header = ["measurement", "time", "baseline", "baseline is", "ratio", "target", ""]
if old:
    header.append(before_name)
print("| " + " | ".join(header) + " |")
print("|" + "---|" * len(header))
for i, (what, value, baseline, base_name, ratio, target, met) in enumerate(rows):
    cells = [what, value, baseline, base_name, ratio, target,
             "" if met is None else ("met" if met else "missed")]
    if old:
        earlier = old[i] if i < len(old) else None
        cells.append("" if earlier is None else
                     ", ".join(c for c in (earlier[1], earlier[4]) if c and c != "n/a"))
    print("| " + " | ".join(cells) + " |")
