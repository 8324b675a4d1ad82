#!/usr/bin/python3
"""The program as a director meets it, driven through the accessibility interface (the path a
screen-reader user takes) on an X server of its own: windows are opened and closed, and the
program is ended by File > Exit or by SIGTERM. Each run must end with exit status 0, and what
was stored before must still be there afterwards.

Usage (inside a D-Bus session, e.g. dbus-run-session -- desktop_exit_check.py TARVO SCENARIO):
    desktop_exit_check.py TARVO browser-then-exit | labels-form-close | busy-exit | busy-sigterm |
                          dealing-close
                          [TARVO_MACHINE]
With TARVO_MACHINE the dealing window deals on that process, which must have been told to stop
mid-board by the time the program has ended.
"""
import atexit
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from Xlib import X, display as xdisplay, protocol

TIMEOUT = 60


def fail(text):
    print("FAIL: " + text, flush=True)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception as e:  # the tree changes under a search; look again
            if os.environ.get("TARVO_CHECK_DEBUG"):
                print("retry: %r" % e, flush=True)
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + (what() if callable(what) else what))


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten",
         "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        fail("Xvfb did not start")
    socket = "/tmp/.X11-unix/X" + display
    wait_for("the X server", lambda: os.path.exists(socket), 10)
    return server, ":" + display


class Program:
    """One run of the real program on a data folder of its own."""

    def __init__(self, tarvo, folder, display):
        self.tarvo = tarvo
        self.folder = folder
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                        XDG_CONFIG_HOME=os.path.join(folder, "config"))
        os.makedirs(self.env["XDG_CONFIG_HOME"], exist_ok=True)
        self.process = None
        self.app = None

    def command(self, *words):
        done = subprocess.run([self.tarvo, "--data", self.folder, *words], env=self.env,
                              capture_output=True, text=True, timeout=TIMEOUT)
        if done.returncode != 0:
            fail("tarvo %s: %s%s" % (" ".join(words), done.stdout, done.stderr))
        return done.stdout

    def start(self):
        # The desktop's list is read, and its changes followed, before the program comes: an
        # application that registers in between would never show in the cached list.
        pyatspi.Registry.getDesktop(0).childCount
        self.process = subprocess.Popen([self.tarvo, "--data", self.folder], env=self.env)

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            if self.process.poll() is not None:
                fail("the program ended at start with status %d" % self.process.returncode)
            return None

        self.app = wait_for("the program on the accessibility bus", application)
        wait_for("the frame", lambda: self.find("Merix Card Dealer", pyatspi.ROLE_FRAME))

    def find(self, name, role=None, root=None, showing=True):
        def matches(node):
            if node is None or not node.name.startswith(name):
                return False
            if role is not None and node.getRole() != role:
                return False
            return not showing or node.getState().contains(pyatspi.STATE_SHOWING)

        return pyatspi.utils.findDescendant(root or self.app, matches, True)

    def press(self, name, role=pyatspi.ROLE_PUSH_BUTTON, root=None):
        node = wait_for('"%s"' % name, lambda: self.find(name, role, root))
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
                action.doAction(i)
                return
        action.doAction(0)

    def menu(self, name):
        node = wait_for('menu item "%s"' % name,
                        lambda: self.find(name, pyatspi.ROLE_MENU_ITEM, showing=False))
        node.queryAction().doAction(0)

    def window(self, name):
        return wait_for('window "%s"' % name, lambda: self.find(name))

    def gone(self, name):
        wait_for('"%s" to close' % name, lambda: self.find(name) is None)

    def close_frame(self, display):
        """The frame's close box, as a window manager asks for it (WM_DELETE_WINDOW)."""
        x = xdisplay.Display(display)
        protocols = x.intern_atom("WM_PROTOCOLS")
        delete = x.intern_atom("WM_DELETE_WINDOW")

        def frame():
            for window in x.screen().root.query_tree().children:
                name = window.get_wm_name()
                if isinstance(name, bytes):
                    name = name.decode("latin-1")
                if (name and name.startswith("Merix Card Dealer")
                        and window.get_attributes().map_state == X.IsViewable):
                    return window
            return None

        window = wait_for("the frame's X window", frame)
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        # A round trip, not a flush: the request must have reached the server before the
        # connection goes, or a loaded machine can lose it.
        x.sync()
        x.close()

    def ended(self):
        try:
            return self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the program did not end")


def browser_then_exit(program):
    """Every club night ends this way: the event browser opened and closed, then File > Exit."""
    program.start()
    program.press("Events")
    browser = program.window("Browse the Events File")
    program.press("Close", root=browser)
    program.gone("Browse the Events File")
    program.menu("Exit")
    return program.ended()


def labels_form_close(program):
    """The label-stock browser closed with its form still open over it, then File > Exit."""
    program.start()
    program.menu("Labels")
    labels = program.window("Browse/Select Labels")
    program.press("Insert", root=labels)
    program.window("Update the Labels File")
    program.press("Close", root=labels)
    program.gone("Browse/Select Labels")
    program.gone("Update the Labels File")
    program.menu("Exit")
    return program.ended()


class Machine:
    """tarvo-machine on a pseudo-terminal of its own, named as Com1 in the user's settings, slow
    enough that the program is closed while it deals board 1."""

    def __init__(self, path, program):
        self.process = subprocess.Popen([path, "--pace", "400", "--box-pause", "60000"],
                                        stdout=subprocess.PIPE, text=True)
        atexit.register(self.process.kill)  # a failed check leaves no machine behind
        device = self.process.stdout.readline().strip()
        if not device.startswith("/dev/"):
            fail("tarvo-machine gave no device")
        program.command("config", "set", "CON:SERIAL_PORT", "1")
        folder = os.path.join(program.env["XDG_CONFIG_HOME"], "tarvo")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "MerixD.ini"), "a") as ini:
            ini.write("[Ports]\nCom1=%s\n" % device)

    def said(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.communicate(timeout=TIMEOUT)[0]


def busy(program, with_form=True, machine=None):
    """The dealing window dealing (on the machine, or else on its own virtual machine), the event
    form open over the browser and its "Duplicate Key Error" box open over the form."""
    program.start()
    program.press("Events")
    browser = program.window("Browse the Events File")
    program.press("All Events", pyatspi.ROLE_PAGE_TAB, root=browser)
    program.press("View & Deal", root=browser)
    dealing = program.window("View & Deal Hands for Club night")
    if not machine:
        program.press("Virtual Machine", root=dealing)
    program.press("from Here", root=dealing)
    if not machine:
        dealing = program.window("View & Deal Hands for Club night - on the Virtual Machine")
    # The navigation buttons are disabled while the machine deals.
    next_button = wait_for('"Next"', lambda: program.find("Next", pyatspi.ROLE_PUSH_BUTTON,
                                                          root=dealing))
    wait_for("the machine to deal",
             lambda: not next_button.getState().contains(pyatspi.STATE_ENABLED))
    if not with_form:
        return
    program.press("Add Event", root=browser)
    form = program.window("Adding an Events Record")

    def field(name):
        for node in pyatspi.utils.findAllDescendants(
                form, lambda n: n.getRole() == pyatspi.ROLE_TEXT):
            if node.name.startswith(name):
                return node
        return None

    for name, text in (("Name", "Club night"), ("Category", "6")):
        wait_for("the %s field" % name, lambda: field(name)).queryEditableText() \
            .setTextContents(text)
    program.press("OK", root=form)
    wait_for('the "Duplicate Key Error" box', lambda: program.find("Duplicate Key Error"))


def stored_events(program):
    return program.command("event", "list")


def main():
    tarvo, scenario = sys.argv[1], sys.argv[2]
    machine_path = sys.argv[3] if len(sys.argv) > 3 else None
    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as folder:
            program = Program(tarvo, folder, display)
            if scenario == "browser-then-exit":
                status = browser_then_exit(program)
            elif scenario == "labels-form-close":
                status = labels_form_close(program)
            else:
                program.command("event", "add", "Club night", "--category", "6")
                program.command("prepare", "1")
                before = stored_events(program)
                machine = Machine(machine_path, program) if machine_path else None
                # A modal box blocks the frame's close box; the window close is tried with the
                # dealing window at work and no box open.
                busy(program, with_form=scenario != "dealing-close", machine=machine)
                if scenario == "busy-exit":
                    program.menu("Exit")
                elif scenario == "dealing-close":
                    program.close_frame(display)
                else:
                    program.process.send_signal(signal.SIGTERM)
                status = program.ended()
                after = stored_events(program)
                if after != before:
                    fail("the stored events changed:\n%s\n%s" % (before, after))
                if machine:
                    # The machine was told to stop mid-board: board 1 is not dealt.
                    said = machine.said()
                    if "board 1 stopped" not in said or "board 1 finished" in said:
                        fail("the machine got no stop mid-board:\n" + said)
            if status != 0:
                fail("the program ended with status %d" % status)
            print("ok: %s" % scenario)
            return 0
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
