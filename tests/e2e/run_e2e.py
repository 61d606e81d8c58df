#!/usr/bin/env python3
"""End-to-end runs of Setup.exe under Wine on a virtual screen.

Each case starts Setup.exe in a fresh Wine prefix, drives it with the keyboard and the mouse
(xdotool) as a person would, reads what the pages show (peek.exe lists the windows and their
controls), and checks what the person and the file system see afterwards. Each case saves a
screenshot of its last page under the output folder; a failure says which step did not appear.
"""

import argparse
import contextlib
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import time
import traceback

LABVIEW = r"C:\Program Files\National Instruments\LabVIEW 7.0"
# Where a 64-bit LabVIEW lives; it registers its folder in the 64-bit view of the registry only.
LABVIEW64 = r"C:\Program Files\National Instruments\LabVIEW 2023"
LABVIEW_KEY = r"HKLM\Software\National Instruments\LabVIEW\CurrentVersion"
RUNONCE_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce"
MANUAL = r"instr.lib\LH7400\Documentation\KTR 7400 LabView Driver Manual.pdf"
GROUP = r"ProgramData\Microsoft\Windows\Start Menu\Programs\Larkhaven"
DESKTOP = r"users\Public\Desktop"
INSTALL_DIR_ERROR = ("An error occurred while attempting to create the installation directory. "
                     "Check permissions and available disk space and try again.")


class StepError(Exception):
    """A step of a case did not happen as a person would expect."""


class CaseSkipped(Exception):
    """A case that cannot be made on this machine or by this user; the reason says why."""


# The exit code of a run whose every case was skipped; CTest counts that test as skipped.
SKIP_EXIT_CODE = 77


class Control:
    def __init__(self, fields, text):
        self.id = int(fields["id"])
        self.cls = fields["class"]
        self.visible = fields["visible"] == "1"
        self.enabled = fields["enabled"] == "1"
        self.focus = fields["focus"] == "1"
        self.checked = fields.get("checked") == "1"
        self.rect = [int(v) for v in fields["rect"].split(",")]
        self.text = text
        self.items = []
        self.selected = -1


class Window:
    def __init__(self, fields, caption):
        self.cls = fields["class"]
        self.enabled = fields["enabled"] == "1"
        self.rect = [int(v) for v in fields["rect"].split(",")]
        self.caption = caption
        self.controls = []

    def control(self, control_id):
        for c in self.controls:
            if c.id == control_id:
                return c
        raise StepError(f'page "{self.caption}" has no control {control_id}')


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), text)


def parse_fields(line):
    head, _, rest = line.partition(' text="') if " text=" in line else line.partition(' caption="')
    fields = dict(f.split("=", 1) for f in head.split()[1:] if "=" in f)
    return fields, unescape(rest[:-1])


def parse_peek(output):
    windows = []
    for line in output.splitlines():
        if line.startswith("WINDOW "):
            fields, caption = parse_fields(line)
            windows.append(Window(fields, caption))
        elif line.startswith("  CONTROL ") and windows:
            fields, text = parse_fields(line.strip())
            windows[-1].controls.append(Control(fields, text))
        elif line.startswith("    ITEM ") and windows and windows[-1].controls:
            windows[-1].controls[-1].items.append(unescape(line.split('"', 1)[1][:-1]))
        elif line.startswith("    SELECTED ") and windows and windows[-1].controls:
            windows[-1].controls[-1].selected = int(line.split()[1])
    return windows


def x_regex(caption):
    return "^" + re.sub(r"([.\[\]()*+?^$|\\{}])", r"\\\1", caption) + "$"


class Display:
    """A virtual screen of its own, so the runs never meet another program's windows."""

    def __init__(self):
        # Xvfb picks a free display number itself and tells it through the pipe, so harnesses
        # started at the same moment never share a screen.
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Case:
    """One run of Setup.exe in a fresh prefix copied from the template."""

    def __init__(self, harness, name):
        self.h = harness
        self.name = name
        self.dir = os.path.join(harness.out, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.prefix = os.path.join(self.dir, "prefix")
        subprocess.run(["cp", "-a", harness.template, self.prefix], check=True)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH=harness.arch,
                        WINEDEBUG="-all", DISPLAY=harness.display.name)
        # Wine's menu builder would copy the shortcuts into the Linux desktop's menus.
        self.env["WINEDLLOVERRIDES"] = "winemenubuilder.exe=d"
        self.proc = None
        self.keeper = None
        self.last = None
        self.shots = 0
        dist = self.host(r"C:\dist")
        os.makedirs(dist)
        shutil.copy(harness.setup, os.path.join(dist, "Setup.exe"))
        self.hold_session()
        # A restart of the Wine session runs this once, which shows that one was requested.
        self.wine(["reg", "add", RUNONCE_KEY, "/v", "marker", "/d",
                   r"cmd /c echo restarted> C:\restarted.txt", "/f"])

    # -- the prefix ---------------------------------------------------------------------------
    def host(self, path):
        """The Linux path of a path on the prefix's drive C:."""
        assert path[:3].upper() == "C:\\"
        return os.path.join(self.prefix, "drive_c", *[p for p in path[3:].split("\\") if p])

    def wine(self, args, check=True, timeout=60):
        return subprocess.run(["wine"] + args, env=self.env, check=check, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def hold_session(self):
        """Keeps a program of the prefix running until the case ends. Wine ends a session within
        half a second of its last program, and the next program starts a new one, which runs the
        restart marker: on a busy machine the pause between two steps of a case was enough."""
        self.keeper = subprocess.Popen(["wine", "cmd"], env=self.env, stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def end_session(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)
        if self.keeper:
            self.keeper.stdin.close()
            try:
                self.keeper.wait(30)
            except subprocess.TimeoutExpired:
                self.keeper.kill()
                self.keeper.wait()
            self.keeper = None

    def install_labview(self, folder=LABVIEW, make_folder=True, bits=32):
        """Registers LabVIEW as a LabVIEW of that many bits does: on a 64-bit Windows each writes
        to its own view of the registry."""
        view = [f"/reg:{bits}"] if self.h.arch == "win64" else []
        self.wine(["reg", "add", LABVIEW_KEY, "/v", "Path", "/d", folder, "/f"] + view)
        if make_folder:
            os.makedirs(self.host(folder), exist_ok=True)

    def explorer_pids(self):
        pids = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    env = f.read().split(b"\0")
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    cmd = f.read().lower()
            except OSError:
                continue
            if f"WINEPREFIX={self.prefix}".encode() in env and b"explorer.exe" in cmd:
                pids.append(int(pid))
        return pids

    # -- the program --------------------------------------------------------------------------
    def start(self, *args, env=None, stderr=subprocess.DEVNULL):
        self.wine(["cmd", "/c", "echo"])  # the prefix's services and desktop are up
        self.proc = subprocess.Popen(["wine", r"C:\dist\Setup.exe"] + list(args),
                                     env=env or self.env, cwd=self.host(r"C:\dist"),
                                     stdout=subprocess.DEVNULL, stderr=stderr)

    def windows(self):
        out = self.wine([self.h.peek], check=False).stdout
        return parse_peek(out)

    def wait_page(self, caption, timeout=60):
        deadline = time.time() + timeout
        seen = []
        while time.time() < deadline:
            seen = self.windows()
            for w in seen:
                if w.caption == caption and w.cls == "#32770":
                    self.last = w
                    time.sleep(0.3)  # let it finish painting
                    return w
            if self.proc.poll() is not None:
                break
            time.sleep(0.3)
        state = "ended" if self.proc.poll() is not None else "running"
        raise StepError(f'page "{caption}" did not appear (Setup.exe {state}; windows: '
                        + ", ".join(f'"{w.caption}"' for w in seen) + ")")

    def screenshot(self, label):
        self.shots += 1
        path = os.path.join(self.dir, f"{self.shots:02d}-{label}.png")
        subprocess.run(["import", "-display", self.h.display.name, "-window", "root", path],
                       check=False, stderr=subprocess.DEVNULL)
        return path

    def focus(self, caption):
        subprocess.run(["xdotool", "search", "--sync", "--name", x_regex(caption),
                        "windowfocus", "--sync"], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL)

    def key(self, caption, key):
        self.focus(caption)
        subprocess.run(["xdotool", "key", key], env=self.env, check=True)

    def click(self, page, control_id):
        c = page.control(control_id)
        x = (c.rect[0] + c.rect[2]) // 2
        y = (c.rect[1] + c.rect[3]) // 2
        self.focus(page.caption)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       env=self.env, check=True)

    def gone(self, caption, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not any(w.caption == caption for w in self.windows()):
                return
            time.sleep(0.2)
        raise StepError(f'page "{caption}" did not close')

    def wait_exit(self, timeout=120):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise StepError("Setup.exe did not end") from None

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
        self.end_session()
        # The prefix is large; keep only the screenshots unless asked to keep it.
        if not self.h.keep:
            shutil.rmtree(self.prefix, ignore_errors=True)


# -- checks ------------------------------------------------------------------------------------
def expect(condition, message):
    if not condition:
        raise StepError(message)


def running(pid):
    """Whether the process exists and has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def tree_files(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            files[os.path.relpath(path, root)] = path
    return files


def check_installed(case, sample_tree, folder=LABVIEW):
    target = case.host(folder)
    expected = tree_files(sample_tree)
    installed = tree_files(target)
    expect(set(installed) == set(expected),
           f"{len(installed)} files below the LabVIEW folder, {len(expected)} expected")
    for rel, path in expected.items():
        with open(path, "rb") as a, open(installed[rel], "rb") as b:
            expect(a.read() == b.read(), f"{rel} differs from the sample")
        expect(not os.stat(installed[rel]).st_mode & stat.S_IWUSR, f"{rel} is not read-only")
    return len(installed)


def drive_paths(case):
    """Every folder and file on the prefix's drive C:, as paths below it with "/"."""
    root = case.host("C:\\")
    paths = set()
    for folder, dirs, names in os.walk(root):
        for name in dirs + names:
            paths.add(os.path.relpath(os.path.join(folder, name), root))
    return paths


def check_nothing_written(case, before, allowed=()):
    """Nothing appeared on drive C: since the snapshot but the allowed paths."""
    new = sorted(drive_paths(case) - before - set(allowed))
    expect(not new, f"{len(new)} paths written, such as {new[:3]}")


def lnkinfo(path):
    out = subprocess.run(["lnkinfo", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True).stdout
    info = {}
    for line in out.splitlines():
        if ":" in line:
            k, _, v = line.partition(":")
            info[k.strip().lower()] = v.strip()
    return info, out


def check_link(case, link, target, workdir):
    path = case.host("C:\\" + link)
    expect(os.path.isfile(path), f"shortcut {link} is missing")
    info, out = lnkinfo(path)
    # The fields themselves: the working folder is a prefix of the target, so a search of the
    # whole output would find it there.
    expect(info.get("local path", "").lower() == target.lower(),
           f"shortcut {link} does not point to {target}:\n{out}")
    expect(info.get("working directory", "").lower() == workdir.lower(),
           f"shortcut {link} does not start in {workdir}:\n{out}")


# -- the cases ---------------------------------------------------------------------------------
# Every case by name, in the order they run, with the Windows it runs in. A case is a function
# with an @e2e_case line above it, nothing more: CTest takes its tests from --list.
CASES = {}
BOTH_ARCHES = ("win32", "win64")


def e2e_case(name, arches=BOTH_ARCHES):
    def register(function):
        CASES[name] = (function, arches)
        return function
    return register


def cases_for(arch):
    return [name for name, (_, arches) in CASES.items() if arch in arches]


def walk_to_confirmation(case, folder_text, typed=None):
    page = case.wait_page("Welcome...")
    expect("KTR-7400 GPIB Interface" in page.control(1000).text, "welcome text")
    case.screenshot("welcome")
    case.key("Welcome...", "Return")
    page = case.wait_page("License Agreement")
    case.screenshot("agreement")
    case.click(page, 1)  # "Yes"
    page = case.wait_page("Select Option")
    case.screenshot("options")
    case.key("Select Option", "Return")
    page = case.wait_page("Select Installation Directory")
    edit = page.control(1004)
    expect(edit.text == folder_text, f'folder page shows "{edit.text}", not "{folder_text}"')
    if typed is not None:
        case.click(page, 1004)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "End", "shift+Home", "BackSpace"],
                       env=case.env, check=True)
        subprocess.run(["xdotool", "type", "--delay", "50", typed], env=case.env, check=True)
        edit = case.wait_page("Select Installation Directory").control(1004)
        expect(edit.text == typed, f'the folder edit holds "{edit.text}", not "{typed}"')
    case.screenshot("folder")
    case.key("Select Installation Directory", "Return")
    return case.wait_page("Attention...")


@e2e_case("typical")
def case_typical(case):
    case.install_labview()
    return install_everything(case, LABVIEW)


# A 64-bit LabVIEW exists only on a 64-bit Windows.
@e2e_case("labview64", arches=("win64",))
def case_labview64(case):
    # A 64-bit LabVIEW on a 64-bit Windows: found in the 64-bit view by the 32-bit program.
    case.install_labview(LABVIEW64, bits=64)
    return install_everything(case, LABVIEW64)


def install_everything(case, labview):
    """The typical run into the LabVIEW folder the registry names, and all it leaves."""
    case.start()
    page = walk_to_confirmation(case, labview + "\\")
    expect(f"<{labview}>" in page.control(1000).text, "confirmation names the folder")
    case.screenshot("confirm")
    started = time.time()
    case.click(page, 1)  # "Next >>>"
    page = case.wait_page("Installation Complete...", timeout=300)
    elapsed = time.time() - started
    case.screenshot("complete")
    case.key("Installation Complete...", "Return")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    count = check_installed(case, case.h.sample, labview)
    check_links(case, labview)
    expect(not os.path.exists(case.host(labview + r"\KTR7400 LabView Driver Manual.lnk")),
           "the helper shortcut in the LabVIEW folder was left behind")
    # The shell was asked to open the group folder.
    deadline = time.time() + 20
    while not any("Larkhaven" in w.caption for w in case.windows()):
        expect(time.time() < deadline, "the program group folder was not opened")
        time.sleep(0.5)
    case.screenshot("group-opened")
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart was requested")
    return f"{count} files installed; confirmation to completion page {elapsed:.1f} s"


@e2e_case("cancel-welcome")
def case_cancel_welcome(case):
    case.install_labview()
    before = drive_paths(case)
    case.start()
    case.wait_page("Welcome...")
    case.screenshot("welcome")
    case.key("Welcome...", "Escape")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    check_nothing_written(case, before)
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart was requested")


@e2e_case("no-agreement")
def case_no_agreement(case):
    case.install_labview()
    before = drive_paths(case)
    case.start()
    case.wait_page("Welcome...")
    case.key("Welcome...", "Return")
    page = case.wait_page("License Agreement")
    text = page.control(1001).text
    expect(text.count("\r\n\r\n") == 2, "the agreement shows three paragraphs")
    case.screenshot("agreement")
    case.click(page, 2)  # "No"
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    check_nothing_written(case, before)


@e2e_case("autorun")
def case_autorun(case):
    case.install_labview()
    case.start("-autorun")
    case.wait_page("Welcome...")
    before = case.explorer_pids()
    expect(before, "no explorer.exe runs in the prefix")
    case.screenshot("welcome")
    case.key("Welcome...", "Escape")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    deadline = time.time() + 60
    while not os.path.exists(case.host(r"C:\restarted.txt")):
        expect(time.time() < deadline, "no restart was requested")
        time.sleep(0.5)
    deadline = time.time() + 30
    while True:
        alive = [pid for pid in before if running(pid)]
        if not alive:
            break
        expect(time.time() < deadline, f"explorer.exe processes {alive} were not ended")
        time.sleep(0.5)


@e2e_case("acrobat")
def case_acrobat(case):
    case.install_labview()
    acro = case.host(r"C:\dist\AcroRead")
    os.makedirs(acro)
    shutil.copy(case.h.standin, os.path.join(acro, "Setup.exe"))
    before = drive_paths(case)
    case.start("-restart")
    case.wait_page("Welcome...")
    case.key("Welcome...", "Return")
    page = case.wait_page("License Agreement")
    case.key("License Agreement", "Return")
    page = case.wait_page("Select Option")
    for box in (1008, 1009, 1010, 1011):
        c = page.control(box)
        expect(c.checked and c.enabled, f"option {box} is not checked and enabled")
    for box in (1008, 1009, 1010):  # leave only the Acrobat Reader choice
        case.click(page, box)
    page = case.wait_page("Select Option")
    expect([page.control(b).checked for b in (1008, 1009, 1010, 1011)]
           == [False, False, False, True], "only the Acrobat Reader box is checked")
    case.screenshot("acrobat-only")
    case.click(page, 1)  # "Next >>>"
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    # The installer runs on after Setup.exe has ended; give it time to write its record.
    record = os.path.join(acro, "record.txt")
    deadline = time.time() + 30
    while not os.path.exists(record):
        expect(time.time() < deadline, "the Acrobat Reader installer was not started")
        time.sleep(0.3)
    with open(record) as f:
        lines = f.read().splitlines()
    expect(lines[0] == r"C:\dist\AcroRead\Setup.exe",
           f'the installer got the command line "{lines[0]}"')
    check_nothing_written(case, before, ["dist/AcroRead/record.txt"])
    time.sleep(3)
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart followed")


@e2e_case("folder-error")
def case_folder_error(case):
    # The LabVIEW folder lies below a file, so it can never be created.
    folder = r"C:\blocker\LabVIEW"
    case.install_labview(folder, make_folder=False)
    with open(case.host(r"C:\blocker"), "w") as f:
        f.write("a file, not a folder")
    before = drive_paths(case)
    case.start()
    page = walk_to_confirmation(case, folder + "\\")
    expect("does not exist" in page.control(1000).text, "the missing-folder confirmation")
    expect(f"<{folder}>" in page.control(1000).text, "confirmation names the folder")
    case.key("Attention...", "Return")
    page = case.wait_page("Installation Error!!!")
    expect(page.control(1000).text.startswith("An error occurred while attempting to create "
                                              "the installation directory."), "error text")
    expect(not page.control(2).visible, "the error page shows one button")
    case.screenshot("error")
    case.key("Installation Error!!!", "Return")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    with open(case.host(r"C:\blocker")) as f:
        expect(f.read() == "a file, not a folder", "the file in the way was changed")
    # Nothing in the chosen folder (which cannot exist) nor anywhere else: no group either.
    check_nothing_written(case, before)


@e2e_case("relative-folder")
def case_relative_folder(case):
    # Setup.exe runs in C:\dist (Case.start); the folder typed is relative to it.
    case.install_labview()
    before = drive_paths(case)
    case.start()
    page = walk_to_confirmation(case, LABVIEW + "\\", typed="RelLV")
    folder = r"C:\dist\RelLV"
    expect(f"<{folder}>" in page.control(1000).text,
           f"confirmation does not name {folder}: {page.control(1000).text!r}")
    expect("does not exist" in page.control(1000).text, "the missing-folder confirmation")
    case.screenshot("confirm")
    case.click(page, 1)  # "Next >>>"
    case.wait_page("Installation Complete...", timeout=300)
    case.key("Installation Complete...", "Return")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    expect(not os.path.exists(case.host(folder + r"\RelLV")), "the folder was made twice over")
    count = check_installed(case, case.h.sample, folder)
    check_link(case, GROUP + r"\KTR7400 LabView Driver Manual.lnk", folder + "\\" + MANUAL,
               folder + r"\instr.lib\LH7400\Documentation")
    # Besides the installed tree only the group and the desktop shortcut.
    group = GROUP.replace("\\", "/")
    links = {group, group + "/KTR7400 LabView Driver Manual.lnk",
             group + "/LabView Application Examples.lnk",
             DESKTOP.replace("\\", "/") + "/KTR7400 LabView Driver Manual.lnk"}
    stray = sorted(p for p in drive_paths(case) - before - links
                   if p != "dist/RelLV" and not p.startswith("dist/RelLV/"))
    expect(not stray, f"written outside {folder}: {stray[:3]}")
    return f"{count} files installed below {folder}"


# The calls whose order the dll-search case reads from Wine's relay trace: the restriction of
# the DLL search, and what must come after it (windows, classes, COM).
RESTRICTION_CALLS = ["kernel32.SetDefaultDllDirectories", "kernelbase.SetDefaultDllDirectories",
                     "kernel32.SetDllDirectoryA", "kernelbase.SetDllDirectoryA"]
LATER_CALLS = ["user32.RegisterClassA", "user32.RegisterClassW", "user32.RegisterClassExA",
               "user32.RegisterClassExW", "user32.CreateWindowExA", "user32.CreateWindowExW",
               "ole32.CoInitialize", "ole32.CoInitializeEx", "ole32.OleInitialize",
               "combase.CoInitializeEx"]
# Planted beside Setup.exe: a DLL that Wine loads by name for the first window, with Wine told
# to prefer a DLL it finds over its own, as Windows takes the first one its search finds.
PLANTED = "uxtheme"


@e2e_case("dll-search")
def case_dll_search(case):
    """Setup.exe restricts its DLL search to the system folder before its first window, class
    or COM call (read from Wine's relay trace of those calls), and a DLL planted beside it is
    then not loaded for the first window: the system folder's is (Wine's load trace), and the
    planted one's DllMain never runs."""
    case.install_labview()
    case.wine(["reg", "add", r"HKCU\Software\Wine\Debug", "/v", "RelayInclude", "/d",
               ";".join(RESTRICTION_CALLS + LATER_CALLS), "/f"])
    planted = case.host(rf"C:\dist\{PLANTED}.dll")
    shutil.copy(case.h.probe, planted)
    env = dict(case.env, WINEDEBUG="+relay,+loaddll")
    env["WINEDLLOVERRIDES"] += f";{PLANTED}=n,b"
    trace_path = os.path.join(case.dir, "trace.txt")
    with open(trace_path, "w") as trace:
        case.start(env=env, stderr=trace)
        case.wait_page("Welcome...")
        case.screenshot("welcome")
        case.key("Welcome...", "Escape")
        code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    with open(trace_path, errors="replace") as f:
        lines = f.read().splitlines()
    # The program's own thread: the one that loaded it.
    loaded = [l for l in lines if 'Loaded L"C:\\\\dist\\\\Setup.exe"' in l]
    expect(loaded, f"Setup.exe was not seen loading in {trace_path}")
    thread = loaded[0].split(":", 1)[0]
    calls = [l.split(":Call ", 1)[1].split("(", 1)[0].lower() for l in lines
             if l.startswith(thread + ":Call ") and "(" in l]
    restricted = [i for i, c in enumerate(calls) if c in {n.lower() for n in RESTRICTION_CALLS}]
    later = [i for i, c in enumerate(calls) if c in {n.lower() for n in LATER_CALLS}]
    expect(restricted, f"the DLL search was never restricted (trace in {trace_path})")
    expect(later, f"no window, class or COM call traced (trace in {trace_path})")
    expect(restricted[0] < later[0],
           f"{calls[later[0]]} came before the DLL search was restricted ({calls[restricted[0]]})")
    flags = [l for l in lines if l.startswith(thread + ":Call ")
             and "SetDefaultDllDirectories(" in l]
    expect(flags and "(00000800)" in flags[0],
           f"not restricted to the system folder: {flags[:1]}")
    # The first window loaded the theme DLL, and from the system folder.
    theme = [l for l in lines if l.startswith(thread + ":") and "Loaded L" in l
             and f"{PLANTED}.dll".lower() in l.lower()]
    expect(theme, f"{PLANTED}.dll was not loaded at all: the case shows nothing")
    expect(all("system32" in l.lower() for l in theme), f"{PLANTED}.dll from beside Setup.exe: "
           + theme[0])
    expect(not os.path.exists(planted + ".ran"), f"the planted {PLANTED}.dll ran")
    return (f"{calls[restricted[0]]} before {calls[later[0]]}; "
            f"{PLANTED}.dll from the system folder")


SMALL_DRIVE_CASES = set()


def small_drive_case(run):
    """Marks a case that mounts a small drive: its harness runs in a user and mount namespace
    of its own (scripts/own-namespace.sh), the same way for every user, root or not."""
    SMALL_DRIVE_CASES.add(run)
    return run


@contextlib.contextmanager
def small_drive(case, letter, size, below=""):
    """A tmpfs of `size` (as mount takes it: "40k") as drive `letter` of the case's prefix, or,
    with `below`, mounted at that path of the drive whose Linux folder the drive letter names
    (so a folder of an ordinary drive can lie on a small one). Yields the Linux path of the
    drive's root. Only this harness's namespace sees it, and it goes when the case ends."""
    if not os.environ.get("SETUP_OWN_NAMESPACE"):
        raise StepError("a small drive needs the harness in a namespace of its own; mark the "
                        "case with @small_drive_case")
    root = os.path.join(case.dir, f"drive-{letter.lower()}")
    mount_point = os.path.join(root, *below.split("\\")) if below else root
    os.makedirs(mount_point, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", mount_point],
                   check=True)
    try:
        os.symlink(root, os.path.join(case.prefix, "dosdevices", f"{letter.lower()}:"))
        yield root
    finally:
        # Wine's processes may still hold files of the drive: end them first.
        case.end_session()
        subprocess.run(["umount", "-l", mount_point], check=False)


@e2e_case("full-disk")
@small_drive_case
def case_full_disk(case):
    # The LabVIEW folder on drive Q:, its "instr.lib" folder a tmpfs with 40 KiB free: the
    # first four files of the archive take its ten pages, and the fifth, small enough to stay
    # in the runtime's buffer until the close, fails there. The disk fills up while the install
    # runs: the tmpfs also holds an older copy of the first file, 32 MiB, which another program
    # (this harness, a Linux process Wine knows nothing of) keeps open. The check counts the
    # room its replacement gives back, but deleting a file that is open frees nothing until it
    # is closed, so the failure comes in the middle.
    older = 32 << 20
    with small_drive(case, "Q", str(older + (40 << 10)), below=r"LabVIEW\instr.lib") as disk, \
            contextlib.ExitStack() as keep:
        folder = r"Q:\LabVIEW"
        case.install_labview(folder, make_folder=False)
        first = os.path.join(disk, "LabVIEW", archive_order(case.h.sample)[0])
        os.makedirs(os.path.dirname(first))
        with open(first, "wb") as f:
            f.write(b"\0" * older)
        os.chmod(first, 0o444)
        keep.enter_context(open(first, "rb"))
        case.start()
        page = walk_to_confirmation(case, folder + "\\")
        case.key("Attention...", "Return")
        page = case.wait_page("Installation Error!!!", timeout=300)
        text = page.control(1000).text
        case.screenshot("error")
        match = re.fullmatch(r"Could not write to file <Q:\\LabVIEW\\(.+)>", text)
        expect(match, f"not the write message for a file below {folder}: {text!r}")
        case.key("Installation Error!!!", "Return")
        code = case.wait_exit()
        expect(code == 0, f"exit code {code}")
        expect(not os.path.exists(case.host("C:\\" + GROUP)), "a program group was made")

        failed = os.path.normpath(match.group(1).replace("\\", "/"))
        installed = tree_files(os.path.join(disk, "LabVIEW"))
        expect(os.stat(installed[failed]).st_mode & stat.S_IWUSR, f"{failed} is read-only")
        whole = [rel for rel in installed if rel != failed]
        expect(whole, "not one file fitted; the disk shows nothing")
        for rel in whole:
            with open(installed[rel], "rb") as a, open(os.path.join(case.h.sample, rel), "rb") as b:
                expect(a.read() == b.read(), f"{rel} is left as if written, but is not whole")
            expect(not os.stat(installed[rel]).st_mode & stat.S_IWUSR, f"{rel} is writable")
        expect(os.path.getsize(os.path.join(case.h.sample, failed)) < 4096,
               f"{failed} failed in its write, not at the close: the disk needs another size")
        return f"stopped at {failed} with {len(whole)} files whole before it"


def archive_order(tree):
    """The sample tree's files (paths relative to it, with "/") in the order of the payload
    archive: the library, then the examples, each folder's names in the order of their
    upper-case form, files and subfolders interleaved."""
    def walk(rel):
        names = sorted(os.listdir(os.path.join(tree, rel)), key=str.upper)
        for name in names:
            path = os.path.join(rel, name)
            if os.path.isdir(os.path.join(tree, path)):
                yield from walk(path)
            else:
                yield path
    return list(walk("instr.lib")) + list(walk("examples"))


def put_older_install(sample, target):
    """An older install of every file of the sample below `target`: other content, read-only.
    Returns the content of each, by its path relative to `target`."""
    older = {}
    for rel in archive_order(sample):
        path = os.path.join(target, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        content = f"older version of {rel}\n".encode()
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, 0o444)
        older[rel] = content
    return older


def check_older_unchanged(target, older):
    """Every file of the older install as it was, read-only, and no other file there."""
    installed = tree_files(target)
    expect(set(installed) == set(older),
           f"{len(installed)} files below the LabVIEW folder, {len(older)} before")
    for rel, content in older.items():
        with open(installed[rel], "rb") as f:
            expect(f.read() == content, f"{rel} of the older install was changed")
        expect(not os.stat(installed[rel]).st_mode & stat.S_IWUSR, f"{rel} is no longer read-only")


def run_to_error_page(case, folder):
    """The typical run up to the error page; returns its text after the run has ended."""
    case.start()
    page = walk_to_confirmation(case, folder + "\\")
    expect(f"<{folder}>" in page.control(1000).text, "confirmation names the folder")
    expect("does not exist" not in page.control(1000).text, "the existing folder is confirmed")
    case.click(page, 1)  # "Next >>>"
    page = case.wait_page("Installation Error!!!", timeout=300)
    text = page.control(1000).text
    expect(not page.control(2).visible, "the error page shows one button")
    case.screenshot("error")
    case.key("Installation Error!!!", "Return")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    return text


def expect_names_file(text, relative):
    """The error page names the file at a path relative to the LabVIEW folder, written as the
    archive has it: a doubled separator after the family folder."""
    top, family, rest = relative.split("/", 2)
    name = top + "\\" + family + "\\\\" + rest.replace("/", "\\")
    expected = f"Could not create file <{LABVIEW}\\{name}>"
    expect(text == expected, f"error text {text!r}, not {expected!r}")


@e2e_case("update-held")
def case_update_held(case):
    # An older install in the LabVIEW folder; the last file but one of the archive is held
    # open by another program without sharing. Nothing may be replaced.
    expect(case.h.hold, "the update-held case needs --hold")
    case.install_labview()
    older = put_older_install(case.h.sample, case.host(LABVIEW))
    held = archive_order(case.h.sample)[-2]
    held_win = LABVIEW + "\\" + held.replace("/", "\\")
    holder = subprocess.Popen(["wine", case.h.hold, held_win], env=case.env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        line = holder.stdout.readline().strip()
        expect(line == "held", f"the holder could not open {held_win}: {line!r}")
        before = drive_paths(case)
        text = run_to_error_page(case, LABVIEW)
        expect_names_file(text, held)
        check_older_unchanged(case.host(LABVIEW), older)
        check_nothing_written(case, before)
    finally:
        holder.stdin.close()
        holder.wait(30)
    return f"{held} named; {len(older)} older files unchanged"


def damage_setup(case):
    """Changes one byte in the middle of the stream of the last archive entry but one, in the
    case's copy of Setup.exe. Returns that entry's path relative to the LabVIEW folder."""
    with open(os.path.join(os.path.dirname(case.h.sample), "payload.bin"), "rb") as f:
        archive = f.read()
    setup = case.host(r"C:\dist\Setup.exe")
    with open(setup, "rb") as f:
        image = bytearray(f.read())
    start = image.find(archive[:4096])
    expect(start >= 0 and image[start:start + len(archive)] == archive,
           "the payload archive is not in Setup.exe")
    records, pos = [], 0
    while archive[pos] != 0:
        size = int.from_bytes(archive[pos + 260:pos + 264], "little")
        records.append((archive[pos:archive.index(0, pos)].decode(), pos + 264, size))
        pos += 264 + size
    name, stream, size = records[-2]
    image[start + stream + size // 2] ^= 0x5A
    with open(setup, "wb") as f:
        f.write(image)
    return name.replace("\\\\", "\\").lstrip("\\").replace("\\", "/")


@e2e_case("update-damaged")
def case_update_damaged(case):
    # A copy of Setup.exe with one byte changed in the stream of the last entry but one, over
    # an older install: the wizard and the silent run both stop before anything is replaced.
    case.install_labview()
    older = put_older_install(case.h.sample, case.host(LABVIEW))
    damaged = damage_setup(case)
    expect(damaged == archive_order(case.h.sample)[-2], f"{damaged} is not the last file but one")
    before = drive_paths(case)
    text = run_to_error_page(case, LABVIEW)
    expect(text == "Decompression error", f"error text {text!r}")
    check_older_unchanged(case.host(LABVIEW), older)
    check_nothing_written(case, before)

    log = r"C:\dist\damaged.log"
    code = run_unseen(case, "-silent", "-log", log)
    expect(code == 1, f"exit code {code} of the silent run")
    lines = read_log(case, log)
    expect_line(lines, "Error page: Decompression error", "the error")
    expect(lines[-1] == "Exit code 1", f"the log ends with {lines[-1]!r}")
    check_older_unchanged(case.host(LABVIEW), older)
    check_nothing_written(case, before, ["dist/damaged.log"])
    return f"{damaged} damaged; {len(older)} older files unchanged"


@e2e_case("update-no-room")
@small_drive_case
def case_update_no_room(case):
    # The LabVIEW folder on drive Q:, a tmpfs of 8 MiB that holds an older install (664 small
    # files, a page each) but has no room for the 38 MB of the new one.
    with small_drive(case, "Q", "8m") as disk:
        folder = r"Q:\LabVIEW"
        case.install_labview(folder, make_folder=False)
        older = put_older_install(case.h.sample, os.path.join(disk, "LabVIEW"))
        before = drive_paths(case)
        on_q = tree_files(disk)
        text = run_to_error_page(case, folder)
        expect(text.startswith("An error occurred while attempting to create the installation "
                               "directory."), f"error text {text!r}")
        check_older_unchanged(os.path.join(disk, "LabVIEW"), older)
        expect(set(tree_files(disk)) == set(on_q), "something was written on drive Q:")
        check_nothing_written(case, before)
        return f"refused; {len(older)} older files unchanged"


@e2e_case("update-immutable")
def case_update_immutable(case):
    # An older install in the LabVIEW folder, one of its files immutable (chattr +i): it opens
    # for reading, but neither its deletion nor a change of its attributes is allowed, to root
    # too. Nothing may be replaced; the error page names that file.
    if os.geteuid() != 0:
        raise CaseSkipped("only root can make an immutable file (chattr +i needs "
                          "CAP_LINUX_IMMUTABLE), and a normal user cannot make a file of their "
                          "own that Wine may open but not delete")
    case.install_labview()
    older = put_older_install(case.h.sample, case.host(LABVIEW))
    fixed = archive_order(case.h.sample)[100]
    path = os.path.join(case.host(LABVIEW), fixed)
    made = subprocess.run(["chattr", "+i", path], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    if made.returncode != 0 and os.environ.get("SETUP_OWN_NAMESPACE"):
        raise CaseSkipped("run with a small-drive case, the harness is in a user namespace of "
                          "its own, where root may not make an immutable file; run it alone")
    if made.returncode != 0:
        raise CaseSkipped(f"this file system or machine allows no immutable file: "
                          f"{made.stdout.strip()}")
    try:
        before = drive_paths(case)
        text = run_to_error_page(case, LABVIEW)
        expect_names_file(text, fixed)
        check_older_unchanged(case.host(LABVIEW), older)
        check_nothing_written(case, before)
    finally:
        subprocess.run(["chattr", "-i", path], check=False)
    return f"{fixed} named; {len(older)} older files unchanged"


def put_older_sized(sample, target, size_of):
    """An older install of every file of the sample below `target`, each of size_of(rel)
    bytes, read-only. Returns the content of each, by its path relative to `target`."""
    older = {}
    for rel in archive_order(sample):
        path = os.path.join(target, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        line = f"older version of {rel}\n".encode()
        content = (line * (size_of(rel) // len(line) + 1))[:size_of(rel)]
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, 0o444)
        older[rel] = content
    return older


def expect_refused_for_room(case, disk, folder, older):
    """Installing into folder on drive Q: (the host folder disk) goes to the error page with the
    folder-creation text, and nothing is written on Q: or C: nor any older file changed."""
    before = drive_paths(case)
    on_q = tree_files(disk)
    text = run_to_error_page(case, folder)
    expect(text == INSTALL_DIR_ERROR, f"error text {text!r}")
    check_older_unchanged(os.path.join(disk, "LabVIEW"), older)
    expect(set(tree_files(disk)) == set(on_q), "something was written on drive Q:")
    check_nothing_written(case, before)


@e2e_case("update-peak-no-room")
@small_drive_case
def case_update_peak_no_room(case):
    # The LabVIEW folder on drive Q:, a tmpfs holding an older install whose library files are
    # small and whose examples are larger than the new ones. The library comes first in the
    # archive: the install grows by the whole new library before the examples give room back.
    # The drive has room for the net growth but not for that peak: refused before writing.
    page = 4096
    pages = lambda n: (n + page - 1) // page * page
    order = archive_order(case.h.sample)
    new = {rel: os.path.getsize(os.path.join(case.h.sample, rel)) for rel in order}
    examples = [rel for rel in order if rel.startswith("examples/")]
    extra = pages((16 << 20) // len(examples))  # each older example that much larger
    old = {rel: pages(new[rel]) + extra if rel in examples else 100 for rel in order}
    running, peak = 0, 0
    for rel in order:
        running += pages(new[rel]) - pages(old[rel])
        peak = max(peak, running)
    net = running
    free = pages((net + peak) // 2)
    size = sum(pages(n) for n in old.values()) + free
    with small_drive(case, "Q", str(size)) as disk:
        folder = r"Q:\LabVIEW"
        case.install_labview(folder, make_folder=False)
        older = put_older_sized(case.h.sample, os.path.join(disk, "LabVIEW"), lambda r: old[r])
        vfs = os.statvfs(disk)
        room = vfs.f_bavail * vfs.f_frsize
        expect(net <= room < peak, f"{room} bytes free: not between the net growth {net} and "
               f"the peak {peak}; the case shows nothing")
        expect_refused_for_room(case, disk, folder, older)
        return (f"refused with {room >> 10} KiB free, net {net >> 10} KiB, peak {peak >> 10} "
                f"KiB; {len(older)} older files unchanged")


@e2e_case("update-volume-below")
@small_drive_case
def case_update_volume_below(case):
    # The LabVIEW folder on a roomy drive Q:, its instr.lib folder a tmpfs of 4 MiB mounted
    # below it that holds the older library (503 small files) but has no room for the new
    # one. Measured by itself it is full: refused before writing.
    with small_drive(case, "Q", "4m", below=r"LabVIEW\instr.lib") as disk:
        folder = r"Q:\LabVIEW"
        case.install_labview(folder, make_folder=False)
        older = put_older_install(case.h.sample, os.path.join(disk, "LabVIEW"))
        vfs = os.statvfs(disk)
        expect(vfs.f_bavail * vfs.f_frsize > 64 << 20, "drive Q: itself is not roomy")
        expect_refused_for_room(case, disk, folder, older)
        return f"refused; {len(older)} older files unchanged"


# -- silent runs ---------------------------------------------------------------------------------
def x_windows(case):
    """The X windows on the case's screen that are mapped, by id."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=case.env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return set(out.split())


def run_unseen(case, *args, timeout=300, line=None):
    """Runs Setup.exe with the arguments (or the whole command line, exactly as written) and
    watches the screen until it ends: no window of its own may appear, neither on the X screen
    nor in Wine's window list. Answers the whole exit code: the runner starts the program and
    reports it, as Wine hands Linux only its low 8 bits."""
    expect(case.h.runner, "the silent cases need --runner")
    before_x = x_windows(case)
    before = {(w.cls, w.caption) for w in case.windows()}
    if line is None:
        line = subprocess.list2cmdline([r"C:\dist\Setup.exe"] + list(args))
    case.wine(["cmd", "/c", "echo"])  # the prefix's services and desktop are up
    case.proc = subprocess.Popen(["wine", case.h.runner],
                                 env=dict(case.env, SETUP_E2E_COMMAND_LINE=line),
                                 cwd=case.host(r"C:\dist"), stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
    deadline = time.time() + timeout
    looks = 0
    while case.proc.poll() is None:
        expect(time.time() < deadline, "Setup.exe did not end")
        new_x = x_windows(case) - before_x
        expect(not new_x, f"windows appeared on the screen: {sorted(new_x)}")
        if looks % 5 == 0:
            new = [w for w in case.windows() if (w.cls, w.caption) not in before]
            expect(not new, "windows appeared: " + ", ".join(f'"{w.caption}"' for w in new))
        looks += 1
        time.sleep(0.1)
    out = case.proc.stdout.read()
    match = re.search(r"^exit (\d+)$", out, re.M)
    expect(match is not None, f"the runner did not report an exit code: {out!r}")
    return int(match.group(1))


def read_log(case, path):
    with open(case.host(path), encoding="latin-1") as f:
        return f.read().splitlines()


def expect_line(lines, text, what):
    expect(any(text in line for line in lines), f"the log does not name {what}: {lines}")


def check_links(case, folder):
    doc = folder + r"\instr.lib\LH7400\Documentation"
    manual = folder + "\\" + MANUAL
    check_link(case, GROUP + r"\KTR7400 LabView Driver Manual.lnk", manual, doc)
    check_link(case, GROUP + r"\LabView Application Examples.lnk", folder + r"\examples\LH7400",
               folder + r"\examples")
    check_link(case, DESKTOP + r"\KTR7400 LabView Driver Manual.lnk", manual, doc)


@e2e_case("silent")
def case_silent(case):
    # The registry's folder, every default, no window, and the record of it all.
    case.install_labview()
    log = r"C:\dist\setup.log"
    code = run_unseen(case, "-SILENT", "-log", "setup.log")
    expect(code == 0, f"exit code {code}")
    count = check_installed(case, case.h.sample, LABVIEW)
    check_links(case, LABVIEW)
    lines = read_log(case, log)
    expect_line(lines, "Silent install", "the mode")
    expect_line(lines, f"LabVIEW found in the registry: {LABVIEW}", "where LabVIEW was found")
    expect_line(lines, f"Folder chosen: {LABVIEW}", "the folder")
    expect_line(lines, "Checked before writing: room enough", "the check before writing")
    expect_line(lines, "Files written: 664", "the files written")
    expect_line(lines, "Shortcut on the desktop: KTR7400 LabView Driver Manual.lnk", "the shortcut")
    expect(lines[-1] == "Exit code 0", f"the log ends with {lines[-1]!r}")
    time.sleep(2)
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart was requested")
    return f"{count} files installed, {len(lines)} log lines"


@e2e_case("silent-folder")
def case_silent_folder(case):
    # No LabVIEW at all; the folder named on the command line, with spaces, is created.
    folder = r"C:\Lab Station\LabVIEW 7.0"
    code = run_unseen(case, "-silent", "-folder", folder)
    expect(code == 0, f"exit code {code}")
    count = check_installed(case, case.h.sample, folder)
    check_links(case, folder)
    return f"{count} files installed below {folder}"


@e2e_case("silent-nowhere")
def case_silent_nowhere(case):
    # No LabVIEW and no folder; then a registered LabVIEW folder that does not exist: nothing
    # anywhere on drive C: but the log, exit code 2.
    before = drive_paths(case)
    code = run_unseen(case, "-silent", "-log", r"C:\dist\none.log")
    expect(code == 2, f"exit code {code} without LabVIEW")
    lines = read_log(case, r"C:\dist\none.log")
    expect_line(lines, "LabVIEW not found in the registry", "the missing LabVIEW")
    expect(lines[-1] == "Exit code 2", f"the log ends with {lines[-1]!r}")
    check_nothing_written(case, before, ["dist/none.log"])

    case.install_labview(make_folder=False)
    before = drive_paths(case)
    code = run_unseen(case, "-silent", "-log", r"C:\dist\missing.log")
    expect(code == 2, f"exit code {code} with a registered folder that does not exist")
    lines = read_log(case, r"C:\dist\missing.log")
    expect_line(lines, f"LabVIEW found in the registry: {LABVIEW}", "the registered folder")
    expect_line(lines, "nowhere to install", "the refusal")
    check_nothing_written(case, before, ["dist/missing.log"])


@e2e_case("silent-not-understood")
def case_silent_not_understood(case):
    # Command lines a silent run refuses: exit code 3, nothing done and nothing written (but a
    # log that could be opened), no restart even when one was asked for.
    case.install_labview()
    before = drive_paths(case)
    refused = [
        (["-silent", "-folder"], None),
        (["-silent", "-folder", r"C:\a", "-FOLDER", r"C:\b"], None),
        (["-silent", "/folder", r"C:\a"], None),
        (["-silent", "-log", r"C:\no such folder\setup.log"], None),
        (["-silent", "-restart", "-log", r"C:\dist\refused.log", "-bogus"], r"C:\dist\refused.log"),
    ]
    for args, log in refused:
        code = run_unseen(case, *args)
        expect(code == 3, f"exit code {code} for {args}")
        if log:
            lines = read_log(case, log)
            expect_line(lines, 'Command line not understood: "-bogus"', "the problem")
            expect(lines[-1] == "Exit code 3", f"the log ends with {lines[-1]!r}")
    check_nothing_written(case, before, ["dist/refused.log"])
    time.sleep(2)
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart was requested")


@e2e_case("silent-full-disk")
@small_drive_case
def case_silent_full_disk(case):
    # The folder on a drive without room: exit code 1, nothing written there, and the text the
    # error page would show, exactly, in the log.
    with small_drive(case, "Q", "40k") as drive:
        log = r"C:\dist\full.log"
        code = run_unseen(case, "-silent", "-folder", r"Q:\LabVIEW", "-log", log)
        expect(code == 1, f"exit code {code}")
        lines = read_log(case, log)
        errors = [line[len("Error page: "):] for line in lines if line.startswith("Error page: ")]
        expect(len(errors) == 1, f"the log names no error page: {lines}")
        expect(errors[0] == INSTALL_DIR_ERROR,
               f"not the text of a drive without room: {errors[0]!r}")
        expect_line(lines, r"Nothing written: no room for the files on the drive of Q:\LabVIEW",
                    "the reason")
        expect(lines[-1] == "Exit code 1", f"the log ends with {lines[-1]!r}")
        expect(not os.listdir(drive), f"written on the drive without room: {os.listdir(drive)}")
        expect(not os.path.exists(case.host("C:\\" + GROUP)), "a program group was made")
        return errors[0]


# -- one Setup.exe at a time ------------------------------------------------------------------------
@e2e_case("second-instance")
def case_second_instance(case):
    # A second Setup.exe, whatever its options, ends at once and does nothing; the first goes on
    # and installs, recording its run.
    case.install_labview()
    case.start("-log", r"C:\dist\wizard.log")
    first = case.proc
    case.wait_page("Welcome...")
    before = drive_paths(case)
    for args, expected in ((["-autorun", "-restart"], 0), (["-silent"], 1618),
                           (["-silent", "-folder", r"C:\Elsewhere", "-log", r"C:\dist\2.log"],
                            1618)):
        started = time.time()
        code = run_unseen(case, *args, timeout=60)
        expect(code == expected, f"exit code {code} of the second Setup.exe {args}")
        note = f"the second one ended in {time.time() - started:.1f} s"
    welcomes = [w for w in case.windows() if w.caption == "Welcome..."]
    expect(len(welcomes) == 1, f"{len(welcomes)} welcome pages")
    check_nothing_written(case, before)
    case.proc = first
    page = case.wait_page("Welcome...")
    case.key("Welcome...", "Return")
    page = case.wait_page("License Agreement")
    case.click(page, 1)
    case.wait_page("Select Option")
    case.key("Select Option", "Return")
    case.wait_page("Select Installation Directory")
    case.key("Select Installation Directory", "Return")
    page = case.wait_page("Attention...")
    case.click(page, 1)
    case.wait_page("Installation Complete...", timeout=300)
    case.key("Installation Complete...", "Return")
    code = case.wait_exit()
    expect(code == 0, f"exit code {code}")
    count = check_installed(case, case.h.sample, LABVIEW)
    lines = read_log(case, r"C:\dist\wizard.log")
    expect_line(lines, "Wizard", "the mode")
    expect_line(lines, f"Folder chosen: {LABVIEW}", "the folder")
    expect_line(lines, "Files written: 664", "the files written")
    expect(lines[-1] == "Exit code 0", f"the log ends with {lines[-1]!r}")
    time.sleep(2)
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart was requested")
    return f"{count} files installed by the first; {note}"


def expect_no_restart(case):
    time.sleep(2)
    expect(not os.path.exists(case.host(r"C:\restarted.txt")), "a restart was requested")


@e2e_case("silent-restart-words")
def case_silent_restart_words(case):
    # "-restart" and "-autorun" inside a folder and a log name are no restart words: installed,
    # exit code 0, no restart. Then -restart as a word of its own: installed, the restart is
    # started and the exit code says so (1641).
    folder = r"C:\Rig-restart\LV"
    log = r"C:\dist\logs-autorun.txt"
    code = run_unseen(case, "-silent", "-folder", folder, "-log", log)
    expect(code == 0, f"exit code {code}")
    count = check_installed(case, case.h.sample, folder)
    check_links(case, folder)
    lines = read_log(case, log)
    expect(not any("Restart" in line for line in lines), f"the log asks for a restart: {lines}")
    expect(lines[-2:] == ["Outcome: installed", "Exit code 0"], f"the log ends with {lines[-2:]}")
    expect_no_restart(case)

    log = r"C:\dist\restart.log"
    code = run_unseen(case, "-silent", "-folder", folder, "-log", log, "-restart")
    expect(code == 1641, f"exit code {code} with -restart")
    lines = read_log(case, log)
    expect_line(lines, "Restart of the computer requested", "the restart")
    expect(lines[-1] == "Exit code 1641", f"the log ends with {lines[-1]!r}")
    deadline = time.time() + 60
    while not os.path.exists(case.host(r"C:\restarted.txt")):
        expect(time.time() < deadline, "no restart was requested")
        time.sleep(0.5)
    return f"{count} files installed, no restart; then 1641"


@e2e_case("silent-log-link")
def case_silent_log_link(case):
    # A hard link planted at the log's path, to a file the program must not touch: refused with
    # 3, that file unchanged, nothing installed, nothing written anywhere on drive C:.
    case.install_labview()
    precious = case.host(r"C:\dist\precious.txt")
    content = b"system settings that no setup may overwrite\r\n"
    with open(precious, "wb") as f:
        f.write(content)
    os.link(precious, case.host(r"C:\dist\setup.log"))
    before = drive_paths(case)
    code = run_unseen(case, "-silent", "-log", r"C:\dist\setup.log")
    expect(code == 3, f"exit code {code}")
    with open(precious, "rb") as f:
        expect(f.read() == content, "the linked file was changed")
    expect(os.stat(precious).st_nlink == 2, "the link was removed")
    check_nothing_written(case, before)
    # A plain file at the log's path is replaced, as always: emptied and written anew.
    old = case.host(r"C:\dist\old.log")
    with open(old, "w") as f:
        f.write("an older record\n" * 1000)
    code = run_unseen(case, "-silent", "-log", r"C:\dist\old.log", "-bogus")
    expect(code == 3, f"exit code {code} with -bogus")
    lines = read_log(case, r"C:\dist\old.log")
    expect(not any("older record" in line for line in lines), "the older record is still there")
    expect(lines[-1] == "Exit code 3", f"the log ends with {lines[-1]!r}")
    expect_no_restart(case)


@e2e_case("silent-shortcut-blocked")
def case_silent_shortcut_blocked(case):
    # A folder stands where the desktop shortcut goes, so the shell cannot save it: the files
    # and the group's shortcuts are made, the run ends with 1 and the log names the shortcut.
    case.install_labview()
    blocked = DESKTOP + r"\KTR7400 LabView Driver Manual.lnk"
    os.makedirs(case.host("C:\\" + blocked))
    log = r"C:\dist\blocked.log"
    code = run_unseen(case, "-silent", "-log", log)
    expect(code == 1, f"exit code {code}")
    count = check_installed(case, case.h.sample, LABVIEW)
    expect(os.path.isdir(case.host("C:\\" + blocked)), "the folder at the shortcut's path went")
    doc = LABVIEW + r"\instr.lib\LH7400\Documentation"
    check_link(case, GROUP + r"\KTR7400 LabView Driver Manual.lnk", LABVIEW + "\\" + MANUAL, doc)
    lines = read_log(case, log)
    failed = [line for line in lines if line.startswith("Shortcut not made: ")]
    expect(len(failed) == 1 and failed[0].lower().startswith(
        ("Shortcut not made: C:\\" + blocked + ": ").lower()),
        f"the log does not name the desktop shortcut: {lines}")
    expect(not any(line.startswith("Shortcut on the desktop") for line in lines),
           "the log claims the desktop shortcut")
    expect_line(lines, "Outcome: failed: Shortcut not made: ", "the outcome")
    expect(lines[-1] == "Exit code 1", f"the log ends with {lines[-1]!r}")
    return f"{count} files installed; {failed[0]}"


@e2e_case("silent-quoted-folder")
def case_silent_quoted_folder(case):
    # The usual way to write a folder, but its backslash escapes the closing quote, so the rest
    # of the line joins the folder: refused with 3, nothing written, not even the log.
    case.install_labview()
    before = drive_paths(case)
    line = r'C:\dist\Setup.exe -silent -folder "C:\Some Dir\" -log C:\x.log'
    code = run_unseen(case, line=line)
    expect(code == 3, f"exit code {code}")
    expect(not os.path.exists(case.host(r"C:\x.log")), "a log was written")
    check_nothing_written(case, before)
    # Written with the separator doubled, the same folder is understood.
    line = r'C:\dist\Setup.exe -silent -folder "C:\Some Dir\\" -log C:\x.log'
    code = run_unseen(case, line=line)
    expect(code == 0, f"exit code {code} with the separator doubled")
    count = check_installed(case, case.h.sample, r"C:\Some Dir")
    # A folder with a character the system's code page cannot hold reads as another folder in
    # the 8-bit command line: refused, with the reason in the log, and no folder made.
    before = drive_paths(case)
    code = run_unseen(case, "-silent", "-folder", "C:\\Stand \u03a9", "-log", r"C:\dist\cp.log")
    expect(code == 3, f"exit code {code} for a folder the code page cannot hold")
    lines = read_log(case, r"C:\dist\cp.log")
    expect_line(lines, "holds characters that the system's code page cannot hold", "the reason")
    check_nothing_written(case, before, ["dist/cp.log"])
    return f"refused; then {count} files installed; the code page refused"


class Harness:
    def __init__(self, args):
        self.setup = args.setup
        self.peek = args.peek
        self.hold = args.hold
        self.runner = args.runner
        self.standin = args.standin
        self.probe = args.probe
        self.sample = args.sample
        self.out = os.path.abspath(args.out)
        self.keep = args.keep
        self.arch = args.arch
        os.makedirs(self.out, exist_ok=True)
        self.display = Display()
        self.template = os.path.join(self.out, "template-prefix")
        if not os.path.exists(os.path.join(self.template, "system.reg")):
            shutil.rmtree(self.template, ignore_errors=True)
            # Made like the tests' own prefix: Wine's fonts in place, windows unmanaged.
            deps = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "deps.sh")
            env = dict(os.environ, DISPLAY=self.display.name)
            subprocess.run(["bash", "-c", 'source "$0" && setup_wine_prefix_at "$1" "$2"', deps,
                            self.template, self.arch], env=env, check=True,
                           stdout=subprocess.DEVNULL)

    def run(self, names):
        """The number of cases that failed, or None when every case was skipped."""
        failed = 0
        skipped = 0
        for name in names:
            case = Case(self, name)
            started = time.time()
            try:
                note = CASES[name][0](case)
                print(f"PASS {name} ({time.time() - started:.1f} s)" + (f": {note}" if note else ""))
            except CaseSkipped as reason:
                skipped += 1
                print(f"SKIP {name}: {reason}")
            except Exception as error:  # every failure is reported, the other cases still run
                failed += 1
                shot = case.screenshot("failure")
                print(f"FAIL {name}: {error}\n  screenshot: {shot}")
                if not isinstance(error, StepError):
                    traceback.print_exc()
            finally:
                case.close()
            sys.stdout.flush()
        print(f"{len(names) - failed - skipped} passed, {failed} failed"
              + (f", {skipped} skipped" if skipped else ""))
        return None if names and skipped == len(names) else failed

    def close(self):
        self.display.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--setup", help="Setup.exe to run")
    parser.add_argument("--peek", help="the window reader, peek.exe")
    parser.add_argument("--hold", help="the file holder, hold.exe; the update-held case runs it")
    parser.add_argument("--runner",
                        help="runexit.exe, which starts a command line exactly as written and "
                        "reports the whole exit code; the silent cases run Setup.exe through it")
    parser.add_argument("--standin", help="stand-in Acrobat Reader installer")
    parser.add_argument("--sample", help="the sample tree the payload holds")
    parser.add_argument("--probe",
                        help="a DLL whose DllMain marks that it ran (path + \".ran\"); the "
                        "dll-search case plants it")
    parser.add_argument("--out", help="folder for screenshots and prefixes")
    parser.add_argument("--keep", action="store_true", help="keep each case's Wine prefix")
    parser.add_argument("--prepare", action="store_true",
                        help="only make the template prefix the cases start from")
    parser.add_argument("--list", action="store_true",
                        help="only print the names of the cases for that Windows, one a line")
    parser.add_argument("--arch", choices=list(BOTH_ARCHES), default="win32",
                        help="the Windows the prefixes are made as (default win32)")
    parser.add_argument("cases", nargs="*", help="cases to run (default: all for that Windows)")
    args = parser.parse_args()
    if args.list:
        print("\n".join(cases_for(args.arch)))
        return 0
    for option in ("setup", "peek", "standin", "sample", "out"):
        if getattr(args, option) is None:
            parser.error(f"--{option} is needed")
    args.cases = args.cases or cases_for(args.arch)
    unknown = [n for n in args.cases if n not in CASES]
    if unknown:
        parser.error(f"unknown case {unknown[0]}")
    elsewhere = [n for n in args.cases if args.arch not in CASES[n][1]]
    if elsewhere:
        parser.error(f"the case {elsewhere[0]} runs only with --arch "
                     + " or ".join(CASES[elsewhere[0]][1]))
    if "dll-search" in args.cases and not args.probe:
        parser.error("the dll-search case needs --probe")
    if not os.environ.get("SETUP_OWN_NAMESPACE") and any(
            CASES[n][0] in SMALL_DRIVE_CASES for n in args.cases):
        own = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                           "own-namespace.sh")
        os.execv(own, [own, sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    harness = Harness(args)
    try:
        if args.prepare:
            return 0
        failed = harness.run(args.cases)
        return SKIP_EXIT_CODE if failed is None else 1 if failed else 0
    finally:
        harness.close()


if __name__ == "__main__":
    sys.exit(main())
