#!/usr/bin/python3
"""F1 in the frame, the event form and the dealing window opens the manual at the matching
topic, checked as a screen reader sees the program: through the accessibility bus.

Usage: help_key_atspi.py TARVO HELP_DIR
Runs itself again inside a D-Bus session of its own with the accessibility bus, on the X
server the caller gives (DISPLAY; tests/kalendo/run_on_xvfb.py makes one).
"""
import os
import subprocess
import sys
import tempfile
import time

F1 = 0xFFBE  # keysyms
ESCAPE = 0xFF1B


def wait_for(what, find, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def top_windows(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        try:
            for window in app:
                if window is not None:
                    yield window
        except Exception:  # an application that went away meanwhile
            continue


def window_named(pyatspi, prefix):
    def find():
        for window in top_windows(pyatspi):
            try:
                if window.name.startswith(prefix) and window.getState().contains(
                        pyatspi.STATE_SHOWING):
                    return window
            except Exception:
                continue
        return None
    return find


def descendant(pyatspi, root, role, name):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRole() == role and node.name == name)


def press_button(pyatspi, root, name, role=None):
    role = pyatspi.ROLE_PUSH_BUTTON if role is None else role
    button = wait_for(name, lambda: descendant(pyatspi, root, role, name))
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "SetFocus") or i == action.nActions - 1:
            action.doAction(i)
            return
    raise AssertionError(name + " has no action; states " + str(button.getState().getStates()))


def press_f1_in(pyatspi, window, focus=None):
    """Puts the pointer on the window (the X server's focus follows it when no window manager
    runs), gives the control the focus and presses F1 as a keyboard would."""
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2,
                                        extents.y + min(extents.height // 2, 60), "abs")
    if focus is not None:
        focus.queryComponent().grabFocus()
    time.sleep(0.5)
    pyatspi.Registry.generateKeyboardEvent(F1, None, pyatspi.KEY_SYM)


def expect_topic(pyatspi, title):
    window = wait_for("help window '" + title + "'",
                      window_named(pyatspi, "Tarvo Help - " + title), 20)
    print("ok: " + window.name)
    # Esc puts the manual away, once it holds the keyboard (a loaded machine shows a window a
    # while before it takes the focus); the keyboard goes back to the windows under the pointer.
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2,
                                        extents.y + min(extents.height // 2, 60), "abs")
    wait_for("the help window to take the keyboard",
             lambda: True if window.getState().contains(pyatspi.STATE_ACTIVE) else None, 30)
    pyatspi.Registry.generateKeyboardEvent(ESCAPE, None, pyatspi.KEY_SYM)
    wait_for("the help window to close",
             lambda: None if window_named(pyatspi, "Tarvo Help")() else True, 30)


def inside(tarvo, help_dir):
    import pyatspi
    work = tempfile.mkdtemp(prefix="tarvo-atspi-")
    data = os.path.join(work, "data")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_CACHE_HOME=os.path.join(work, "cache"), TARVO_HELP=help_dir,
               QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", ASAN_OPTIONS="detect_leaks=0")
    subprocess.run([tarvo, "--data", data, "--create", "event", "add", "Tuesday Pairs",
                    "--category", "7", "--boards", "4"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    # The desktop's list is read, and its changes followed, before the program comes.
    pyatspi.Registry.getDesktop(0).childCount
    program = subprocess.Popen([tarvo, "--data", data], env=env)
    try:
        frame = wait_for("the main window", window_named(pyatspi, "Merix Card Dealer"))
        time.sleep(1.5)  # the start-up picture closes after a second
        press_f1_in(pyatspi, frame)
        expect_topic(pyatspi, "The main window")

        # The event list, then a new event's form with the focus in its date field.
        press_button(pyatspi, frame, "Events")
        browser = wait_for("the event list", lambda: descendant(
            pyatspi, frame, pyatspi.ROLE_PUSH_BUTTON, "Add Event"))
        press_button(pyatspi, frame, "Add Event")
        form = wait_for("the event form", window_named(pyatspi, "Adding an Events Record"))
        date = wait_for("the date field", lambda: descendant(
            pyatspi, form, pyatspi.ROLE_TEXT, "Date"))
        press_f1_in(pyatspi, form, date)
        expect_topic(pyatspi, "The event form")
        press_button(pyatspi, form, "Cancel")
        wait_for("the form to close", lambda: None if window_named(
            pyatspi, "Adding an Events Record")() else True)

        # The dealing window of the event, highlighted in the list of all events.
        del browser
        press_button(pyatspi, frame, "All Events", pyatspi.ROLE_PAGE_TAB)
        time.sleep(0.5)
        press_button(pyatspi, frame, "View & Deal")
        dealing = wait_for("the dealing window", window_named(pyatspi, "View & Deal Hands for"))
        press_f1_in(pyatspi, dealing)
        expect_topic(pyatspi, "View & Deal Hands")
        return 0
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()


def main():
    if sys.argv[1] == "--inside":
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        try:
            time.sleep(1)
            return inside(sys.argv[2], sys.argv[3])
        finally:
            launcher.terminate()
            launcher.wait()
    return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                            "--inside", sys.argv[1], sys.argv[2]])


if __name__ == "__main__":
    sys.exit(main())
