#!/usr/bin/env python3
"""Walks tarvo's windows through the accessibility bus, as a screen reader meets them.

Runs inside a D-Bus session of its own (a11y_walk.sh starts one): starts Xvfb and the
accessibility bus, then the real program with Qt's accessibility switched on, and reads the
tree with pyatspi. In the frame, the event browser, the event form, the dealing window (also
while it deals on the virtual machine) and the settings, every control has a name and every
value shown can be read, with its caption where it has one.

Usage: a11y_walk.py path/to/tarvo
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TARVO = os.path.abspath(sys.argv[1])
WORK = tempfile.mkdtemp(prefix="tarvo-a11y-")
DATA = os.path.join(WORK, "data")
CONFIG = os.path.join(WORK, "config")
EVENT = {"name": "Club Night", "description": "Monday pairs", "sponsor": "Jo Blow"}
failures = []


def fail(text):
    failures.append(text)
    print("FAILED:", text, file=sys.stderr)


def expect(condition, text):
    if not condition:
        fail(text)
    return condition


def wait_for(probe, seconds=20.0, step=0.1):
    """The first true value of probe(), or None after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # an object that went away mid-probe
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)


# --- the session: X server, accessibility bus, data folder, program -----------------------------

def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
         "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise RuntimeError("Xvfb did not start")
    wait_for(lambda: os.path.exists("/tmp/.X11-unix/X" + display), 10)
    os.environ["DISPLAY"] = ":" + display
    return server


def start_accessibility_bus():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    if not wait_for(lambda: subprocess.run(ask, capture_output=True).returncode == 0, 15):
        raise RuntimeError("the accessibility bus did not start")
    return launcher


def tarvo(*arguments):
    done = subprocess.run([TARVO, "--data", DATA, *arguments], capture_output=True, text=True,
                          env=program_environment(), timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"tarvo {' '.join(arguments)}: {done.stderr}")
    return done.stdout.strip()


def program_environment():
    environment = dict(os.environ, XDG_CONFIG_HOME=CONFIG, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("NO_AT_BRIDGE", None)
    return environment


def make_data():
    """One event of four boards, dealt; returns the hands of each board from its PBN export."""
    os.makedirs(DATA)
    os.makedirs(CONFIG)
    tarvo("--create", "files", "create")
    tarvo("event", "add", EVENT["name"], "--category", "1", "--boards", "4", "--description",
          EVENT["description"], "--sponsor", EVENT["sponsor"])
    tarvo("prepare", "1")
    path = tarvo("export", "1", "--folder", WORK, "--name", "walk", "--format", "pbn")
    return read_pbn(path.splitlines()[-1].strip())


def read_pbn(path):
    boards = {}
    board = None
    with open(path, encoding="utf-8", errors="replace") as pbn:
        for line in pbn:
            tag = re.match(r'\[(\w+) "(.*)"\]', line.strip())
            if not tag:
                continue
            if tag.group(1) == "Board":
                board = int(tag.group(2))
            elif tag.group(1) == "Deal" and board is not None:
                boards[board] = spoken_deal(tag.group(2))
    return boards


def spoken_deal(deal):
    """The four hands of a PBN deal as the dealing window speaks them, by seat name."""
    seats = "NESW"
    names = {"N": "North", "E": "East", "S": "South", "W": "West"}
    first, hands = deal.split(":")
    start = seats.index(first)
    spoken = {}
    for offset, hand in enumerate(hands.split()):
        seat = names[seats[(start + offset) % 4]]
        suits = []
        for suit, ranks in zip(("spades", "hearts", "diamonds", "clubs"), hand.split(".")):
            cards = " ".join("10" if r == "T" else r for r in ranks) or "none"
            suits.append(f"{suit} {cards}")
        spoken[seat] = f"{seat}: " + "; ".join(suits)
    return spoken


# --- reading the tree ----------------------------------------------------------------------------

NAMED_ROLES = None  # filled once pyatspi is loaded


def load_pyatspi():
    global pyatspi, NAMED_ROLES
    import pyatspi
    NAMED_ROLES = {
        pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
        pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
        pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
        pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
        pyatspi.ROLE_SLIDER, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_MENU,
    }


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def descendants(node, depth=0):
    for child in children(node):
        if child is None:
            continue
        yield child
        # The cells of a list are its rows' texts; the list itself carries the name.
        if depth < 40 and child.getRole() not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_MENU_BAR):
            yield from descendants(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def labelled_by(node):
    captions = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            captions += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return captions


def caption_words(node):
    return [re.sub(r"[:.]$", "", c.name.strip()).strip() for c in labelled_by(node)]


def text_of(node):
    """What a screen reader reads of a control: its text through the text interface, if any."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def shown(root):
    return [n for n in descendants(root) if showing(n)]


def find(root, role=None, name=None, pattern=None, description=None, seconds=20.0):
    def probe():
        for node in shown(root):
            if role is not None and node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if pattern is not None and not re.search(pattern, node.name):
                continue
            if description is not None and node.description != description:
                continue
            return node
        return None
    return wait_for(probe, seconds)


def press(root, name, role=None):
    button = find(root, role=role or pyatspi.ROLE_PUSH_BUTTON, name=name)
    if not expect(button is not None, f"a button named {name!r}"):
        raise RuntimeError(f"no button {name!r}")
    action = button.queryAction()
    action.doAction(0)


def value_with_caption(root, caption, value, where):
    """A label that reads `value` and is labelled by `caption`."""
    def probe():
        for node in shown(root):
            if node.getRole() == pyatspi.ROLE_LABEL and node.name == value \
                    and caption in caption_words(node):
                return node
        return None
    found = wait_for(probe, 10)
    expect(found is not None,
           f"{where}: the value {value!r} is read with its caption {caption!r}")
    return found


def dump(root, where):
    """With A11Y_WALK_DUMP set, prints what a screen reader finds in a window."""
    if not os.environ.get("A11Y_WALK_DUMP"):
        return
    print(f"--- {where}")
    for node in shown(root):
        relations = [(r.getRelationType().value_nick if hasattr(r.getRelationType(), "value_nick")
                      else str(r.getRelationType()),
                      [r.getTarget(i).name for i in range(r.getNTargets())])
                     for r in node.getRelationSet()]
        print(f"{node.getRoleName():16} {node.name!r:50} {node.description!r:30} {relations} "
              f"{text_of(node)!r}")


def check_every_control_named(root, where):
    dump(root, where)
    unnamed = [f"{node.getRoleName()} ({node.description!r})" for node in shown(root)
               if node.getRole() in NAMED_ROLES and not node.name.strip()]
    expect(not unnamed, f"{where}: every control has a name; without one: {unnamed}")


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def click_at(x, y):
    """A left click there, as the user's mouse gives it."""
    pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_ABS)
    time.sleep(0.2)
    pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)


def click(node):
    box = extents(node)
    click_at(box.x + box.width // 2, box.y + box.height // 2)


def frame_of(application):
    return find(application, role=pyatspi.ROLE_FRAME, pattern=r"^Merix Card Dealer")


def window(root, title_pattern):
    """A window inside the frame (a sub-window of its desktop) or beside it."""
    return find(root, pattern=title_pattern)


# --- the walk -------------------------------------------------------------------------------------

def walk_frame(application, frame):
    check_every_control_named(frame, "frame")
    for caption, value in (("Data folder", os.path.realpath(DATA)), ("Version", "V2.10L")):
        panel = find(frame, role=pyatspi.ROLE_LABEL, description=caption, seconds=5)
        if expect(panel is not None, f"frame: a status panel described {caption!r}"):
            expect(os.path.realpath(panel.name) == value if caption == "Data folder"
                   else panel.name == value,
                   f"frame: the {caption} panel should read {value!r}; it reads {panel.name!r}")
    expect(find(frame, role=pyatspi.ROLE_LABEL, description="Date",
                pattern=r"\d{4}$", seconds=5) is not None, "frame: the date panel reads a date")


def walk_browser(frame):
    press(frame, "Events")
    browser = window(frame, r"^Browse the Events File")
    if not expect(browser is not None, "the event browser opens"):
        return None
    check_every_control_named(browser, "event browser")
    events = find(browser, role=pyatspi.ROLE_TABLE, name="Events")
    row = find(browser, role=pyatspi.ROLE_TABLE_CELL, name=EVENT["name"])
    expect(events is not None and row is not None, "event browser: the list reads the event's name")
    # The list of all events highlights its first event.
    tab = find(browser, role=pyatspi.ROLE_PAGE_TAB, name="All Events")
    if not expect(tab is not None, "event browser: the tab of all events is read"):
        return browser
    click(tab)
    for caption, value in (("Description", EVENT["description"]), ("Sponsor", EVENT["sponsor"])):
        value_with_caption(browser, caption, value, "event browser")
    return browser


def walk_form(frame, browser):
    press(browser, "Edit Event")
    application = frame.getApplication()
    form = wait_for(lambda: find(application, pattern=r"Events Record", seconds=0.5), 15)
    if not expect(form is not None, "the event form opens"):
        return
    check_every_control_named(form, "event form")
    name = find(form, role=pyatspi.ROLE_TEXT, name="Event Name", seconds=5) or \
        find(form, role=pyatspi.ROLE_TEXT, pattern=r"^Name", seconds=5)
    if expect(name is not None, "event form: the name entry is named"):
        expect(text_of(name) == EVENT["name"],
               f"event form: the name entry reads {EVENT['name']!r}, not {text_of(name)!r}")
    description = find(form, role=pyatspi.ROLE_LABEL, description="Category description",
                       seconds=5)
    expect(description is not None and description.name.strip() != "",
           "event form: the category's description is read as the label's name")
    press(form, "Cancel")
    wait_for(lambda: not find(application, pattern=r"Events Record", seconds=0.2), 10)


def seat_hands(dealing):
    """The seats' spoken hands on the table, by seat, the dealer's mark taken off."""
    hands = {}
    dealer = None
    for node in shown(dealing):
        match = re.match(r"^(North|South|East|West)( \(dealer\))?: (spades .*)$", node.name)
        if node.getRole() == pyatspi.ROLE_LABEL and match:
            hands[match.group(1)] = f"{match.group(1)}: {match.group(3)}"
            if match.group(2):
                dealer = match.group(1)
    return hands, dealer


def check_board(dealing, boards, number, where):
    expected = boards[number]
    got = wait_for(lambda: seat_hands(dealing)[0] == expected and seat_hands(dealing), 15)
    if not expect(got, f"{where}: the table reads board {number}'s hands {expected}, "
                       f"not {seat_hands(dealing)[0]}"):
        return
    dealer = "NESW"[(number - 1) % 4]
    names = {"N": "North", "E": "East", "S": "South", "W": "West"}
    expect(got[1] == names[dealer], f"{where}: the dealer's seat is marked ({got[1]})")
    value_with_caption(dealing, "Hand", str(number), where)
    value_with_caption(dealing, "Board Number", str(number), where)
    value_with_caption(dealing, "Dealer", dealer, where)


def counters(dealing):
    """The card counters as read: value by the seat that captions it."""
    read = {}
    for node in shown(dealing):
        if node.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(r"\d+", node.name):
            for caption in caption_words(node):
                if caption in ("North", "South", "East", "West"):
                    read[caption] = int(node.name)
    return read


def walk_dealing(frame, browser, boards):
    press(browser, "View & Deal")
    application = frame.getApplication()
    dealing = wait_for(lambda: find(application, pattern=r"View & Deal Hands", seconds=0.5), 20)
    if not expect(dealing is not None, "the dealing window opens"):
        return
    check_every_control_named(dealing, "dealing window")
    check_board(dealing, boards, 1, "dealing window")
    press(dealing, "Next")
    check_board(dealing, boards, 2, "dealing window after Next")
    press(dealing, "First")
    check_board(dealing, boards, 1, "dealing window after First")

    press(dealing, "Virtual Machine")
    time.sleep(1)
    press(dealing, "from Here")
    mid_run = wait_for(lambda: (lambda c: len(c) == 4 and 0 < sum(c.values()) < 52 and c)(
        counters(dealing)), 20, 0.02)
    expect(mid_run, f"dealing window mid-run: the four counters read with their seats "
                    f"({counters(dealing)})")
    status = find(dealing, role=pyatspi.ROLE_LABEL, description="Status", seconds=5)
    expect(status is not None and status.name.strip() != "",
           "dealing window mid-run: the status line is read as its label's name")
    check_every_control_named(dealing, "dealing window mid-run")
    # The run moves on; the table's text follows the board shown.
    def moved_on():
        hands = seat_hands(dealing)[0]
        return next((n for n in boards if n > 1 and boards[n] == hands), None)
    number = wait_for(moved_on, 30)
    if expect(number, "dealing window mid-run: the table reads the next board's hands"):
        check_board(dealing, boards, number, "dealing window mid-run, next board")


def walk_settings(frame):
    press(frame, "Default Settings")
    settings = window(frame.getApplication(), r"Configuration")
    if not expect(settings is not None, "the settings open"):
        return
    tabs = [n for n in shown(settings) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
    expect(len(tabs) > 1, "settings: the tabs are read")
    for tab in tabs:
        try:
            tab.queryAction().doAction(0)
        except Exception:
            tab.parent.querySelection().selectChild(tab.getIndexInParent())
        time.sleep(0.3)
        check_every_control_named(settings, f"settings, tab {tab.name!r}")


def walk_file_manager(frame):
    def menu_items(node, depth=0):
        for child in children(node):
            if child is not None:
                yield child
                if depth < 4:
                    yield from menu_items(child, depth + 1)
    menu_bar = next((n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_MENU_BAR), None)
    menu_item = next((n for n in menu_items(menu_bar) if n.getRole() == pyatspi.ROLE_MENU_ITEM
                      and n.name.replace("&", "") == "File Manager"), None) if menu_bar else None
    if not expect(menu_item is not None, "frame: the File Manager menu entry is read"):
        return
    menu_item.queryAction().doAction(0)
    manager = window(frame.getApplication(), r"Runtime File Manager")
    if not expect(manager is not None, "the file manager opens"):
        return
    check_every_control_named(manager, "file manager")
    files = find(manager, role=pyatspi.ROLE_TABLE, name="Files", seconds=5) or \
        find(manager, name="Files", seconds=5)
    expect(files is not None and any("Events" in (c.name or "") for c in descendants(files)),
           "file manager: the list reads the data files")


def main():
    processes = []
    try:
        processes.append(start_xvfb())
        processes.append(start_accessibility_bus())
        boards = make_data()
        load_pyatspi()
        # The desktop's list is read, and its changes followed, before the program comes.
        pyatspi.Registry.getDesktop(0).childCount
        program = subprocess.Popen([TARVO, "--data", DATA], env=program_environment(), cwd=WORK)
        processes.append(program)

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app is not None and app.get_process_id() == program.pid:
                    return app
            return None
        app = wait_for(application, 60)
        if app is None:
            raise RuntimeError("tarvo did not appear on the accessibility bus")
        frame = frame_of(app)
        if frame is None:
            raise RuntimeError("no frame window on the bus")
        walk_frame(app, frame)
        browser = walk_browser(frame)
        if browser is not None:
            walk_form(frame, browser)
            walk_dealing(frame, browser, boards)
        walk_settings(frame)
        walk_file_manager(frame)
        expect(program.poll() is None, "the program is still running after the walk")
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(WORK, ignore_errors=True)
    if failures:
        print(f"{len(failures)} accessibility checks failed", file=sys.stderr)
        return 1
    print("every control named, every value readable")
    return 0


if __name__ == "__main__":
    sys.exit(main())
