#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The console's window as a screen reader hears it: read over AT-SPI from outside the process.

Usage: screen_reader_test.py PATH/TO/selvane PATH/TO/selvane-rigsim, on an X server (xvfb-run) inside a
D-Bus session of its own (dbus-run-session). Exits 77 (skipped) when pyatspi is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(77)

MAX_DEPTH = 40
MAX_NODES = 5000
WAIT_SECONDS = 30


def wait_for(what, condition):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what}")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(root):
    """Every accessible below root, with its role, name and description; bounded in depth and count."""
    out, stack = [], [(root, 0)]
    while stack and len(out) < MAX_NODES:
        node, depth = stack.pop()
        if node is None:
            continue
        out.append((node.getRoleName(), node.name, node.description, node))
        if depth < MAX_DEPTH:
            stack.extend((node.getChildAtIndex(i), depth + 1) for i in range(node.childCount))
    return out


def heard(app, role, name):
    """The descriptions of the objects of this role and name."""
    return [description for r, n, description, _ in nodes(app) if r == role and n == name]


def labelled_by(node):
    """The names of the captions a screen reader reads for this object (its labelled-by relation)."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def heard_lists(app, caption):
    """A combo box is heard by its caption (the labelled-by relation) and its value (its name)."""
    return [n for r, n, _, node in nodes(app) if r == "combo box" and caption in labelled_by(node)]


def main():
    selvane, rigsim = (os.path.realpath(p) for p in sys.argv[1:3])
    work = tempfile.mkdtemp()
    processes = []
    try:
        # The radio streams its scope and the console shows it, as saved by "Set Defaults".
        processes.append(subprocess.Popen([rigsim, "COM3", "--quiet", "--scope"], cwd=work))
        with open(os.path.join(work, "rig_defaults.json"), "w", encoding="ascii") as defaults:
            defaults.write('{"scope_on": true}')
        wait_for("the simulator's port", lambda: os.path.islink(os.path.join(work, "COM3")))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        console = subprocess.Popen([selvane], cwd=work, env=env)
        processes.append(console)
        def started():
            if console.poll() is not None:
                sys.exit(f"FAIL: the console ended with {console.returncode} before it was on the bus")
            return application(console.pid)

        app = wait_for("the console on the accessibility bus", started)

        # The link is up once the split state comes from the radio.
        wait_for("the split state", lambda: [d for d in heard(app, "label", "Split:") if d in ("ON", "OFF")])
        expected = {
            ("push button", "COM Port:"): lambda d: d == "COM3",
            ("label", "COM port"): lambda d: d == "COM3",
            ("label", "XFC:"): lambda d: d in ("ON", "OFF"),
            ("label", "Volume (%) Live:"): lambda d: re.fullmatch(r"\d{1,3}", d),
            ("label", "RF Power (%) Live:"): lambda d: re.fullmatch(r"\d{1,3}", d),
            ("label", "Mic Gain (%) Live:"): lambda d: re.fullmatch(r"\d{1,3}", d),
            ("label", "Power"): lambda d: d == "0",
            ("label", "SWR"): lambda d: d == "0",
            ("label", "ALC"): lambda d: d == "0",
            ("progress bar", "Power"): lambda d: d == "0",
            ("progress bar", "SWR"): lambda d: d == "0",
            ("progress bar", "ALC"): lambda d: d == "0",
            # the Receiver panel: captions as names, what the radio reports as descriptions
            ("label", "NB Level (%) Live:"): lambda d: re.fullmatch(r"\d{1,3}", d),
            ("label", "NR Level (%) Live:"): lambda d: re.fullmatch(r"\d{1,3}", d),
            ("label", "RF Gain (%) Live:"): lambda d: re.fullmatch(r"\d{1,3}", d),
            ("label", "RIT Offset (Hz) Live:"): lambda d: re.fullmatch(r"[+-]?\d{1,4}", d),
            ("spin button", "NB Level (%)"): lambda d: True,
            ("spin button", "NR Level (%)"): lambda d: True,
            ("spin button", "RF Gain (%)"): lambda d: True,
            ("text", "RIT Offset (Hz)"): lambda d: True,
            ("push button", "Tune"): lambda d: True,
        }
        for switch in ("NB", "NR", "Auto Notch", "Manual Notch", "RIT", "ΔTX", "Tuner"):
            expected[("check box", switch)] = lambda d: d in ("ON", "OFF")
        lists = {
            "Preamp:": ("Off", "P.AMP1", "P.AMP2"),
            "ATT:": ("Off", "20 dB"),
            "AGC:": ("Fast", "Mid", "Slow"),
        }

        # The read-backs arrive with the slow polls: wait until every value is heard.
        def all_heard():
            missing = []
            for (role, name), good in expected.items():
                found = heard(app, role, name)  # a caption label has the same name and no description
                if not any(good(d) for d in found):
                    missing.append(f"{role} {name!r}: {found}")
            for caption, values in lists.items():
                found = heard_lists(app, caption)
                if len(found) != 1 or found[0] not in values:
                    missing.append(f"combo box labelled {caption!r}: {found}")
            return not missing, missing

        deadline = time.monotonic() + WAIT_SECONDS
        ok, missing = all_heard()
        while not ok and time.monotonic() < deadline:
            time.sleep(0.2)
            ok, missing = all_heard()
        if not ok:
            sys.exit("FAIL: not heard as shown:\n  " + "\n  ".join(missing))
        print("every value is heard")

        # The scope: its toggle, its two views, and the band told in words: centre, span and the three
        # strongest signals, the simulated radio's strongest carrier first.
        if not [n for r, n, _, _ in nodes(app) if r == "check box" and n == "Scope"]:
            sys.exit("FAIL: no check box named Scope")
        for view in ("Spectrum", "Waterfall"):
            if not [n for _, n, _, _ in nodes(app) if n == view]:
                sys.exit(f"FAIL: no {view}")
        spoken = re.compile(r"Centre 14\.074000 MHz, span ±25 kHz\. Strongest signals: 14\.0800 MHz \d+ dB over the noise, "
                            r"14\.\d{4} MHz \d+ dB over the noise, 14\.\d{4} MHz \d+ dB over the noise\.")
        scope = wait_for("the scope's description",
                         lambda: [d for d in heard(app, "panel", "Spectrum Scope") if spoken.fullmatch(d)])
        print(f"the scope is heard: {scope[0]}")
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
