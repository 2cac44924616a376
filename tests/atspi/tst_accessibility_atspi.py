#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives the real program from outside, as a screen reader or voice control does.

The program runs on a virtual X display of its own (Xvfb) with a D-Bus session of its own, on which the
desktop's accessibility bus (at-spi2-core) starts on demand; nothing here touches the caller's display or
session. Through libatspi the test walks every window (the main window, its menus, About, Donation and
the error box), checks that every control a person can use has a role, a name without the blanks that
space captions out, and, where it acts, an action; presses every button, menu entry and link through the
Action interface and checks what follows; and types into the fields through EditableText. A fake
`xdg-open` first on the program's PATH stands in for the browser and writes down each address it gets.

Every call into the program must be answered within a second: libatspi is told to give up after that
long, and the test fails on a call it gave up on, naming the step. Every wait for an effect is bounded.

Usage: tst_accessibility_atspi.py PROGRAM. Exits 0 on success, 1 on a failure, 77 (CTest's skip code)
where Xvfb, dbus-daemon, at-spi2-core or the Python bindings of libatspi are missing.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

SKIP = 77
# The longest a call into the program may go unanswered. A call the program answers at once takes a few
# milliseconds; a call that runs a dialog's modal loop is answered only when the dialog closes.
ANSWER_MS = 1000
# The longest the test waits for something to follow an answered call: a window to open or close, the
# browser to be asked.
EFFECT_SECONDS = 10
START_SECONDS = 30

ACCESSIBILITY_BUS_SERVICE = "org.a11y.Bus.service"

# The roles of controls that do something when pressed, and the actions that press them.
ACTING_ROLES = {"push button", "menu item", "link", "check box", "radio button", "combo box", "toggle button"}
PRESSING_ACTIONS = {"Press", "ShowMenu", "Toggle"}

SITE = "http://www.example.org"
CATALOG = SITE + "/?page_id=10"
DONATION = SITE + "/?page_id=20"
MAIN_TITLE = "Tolvane (20200318)"


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


class Failure(Exception):
    pass


class Vanished(Failure):
    """The object asked about is gone: a window that closed between being listed and being asked."""


def services_dirs():
    data_dirs = os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share"
    return [os.path.join(d, "dbus-1", "services") for d in data_dirs.split(":") if d]


def check_tools():
    for tool in ("Xvfb", "dbus-daemon"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if not any(os.path.exists(os.path.join(d, ACCESSIBILITY_BUS_SERVICE)) for d in services_dirs()):
        skip("at-spi2-core (the accessibility bus) is not installed")
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError) as error:
        skip("the Python bindings of libatspi are missing (%s)" % error)


class Session:
    """A virtual display, a D-Bus session with the accessibility bus on demand, and a fake browser, all
    private to this run and gone when it ends."""

    def __init__(self):
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="tolvane-atspi-")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        bin_folder = os.path.join(self.folder, "bin")
        os.mkdir(bin_folder)
        self.browser_log = os.path.join(self.folder, "browser.log")
        browser = os.path.join(bin_folder, "xdg-open")
        with open(browser, "w") as script:
            script.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % self.browser_log)
        os.chmod(browser, 0o755)

        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "BROWSER", "DEFAULT_BROWSER", "WAYLAND_DISPLAY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env.update(
            XDG_RUNTIME_DIR=runtime,
            # No settings daemon: the accessibility bus reads its settings from memory.
            GSETTINGS_BACKEND="memory",
            PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""),
        )
        self.env["DISPLAY"] = self._start_display()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus()

    def _start(self, command, **options):
        process = subprocess.Popen(command, env=self.env, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def _start_display(self):
        # Xvfb picks a display number no other server holds (-displayfd), lock file and abstract socket
        # alike, and writes it with a line end once it takes connections. -noreset: the accessibility bus
        # connects and leaves again while the program starts, and a server that reset as its last client
        # left would turn the program away meanwhile.
        read_end, write_end = os.pipe()
        xvfb = self._start(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        answer = b""
        deadline = time.monotonic() + START_SECONDS
        while not answer.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                break
            answer += chunk
        os.close(read_end)
        if not answer.strip().isdigit() or xvfb.poll() is not None:
            raise Failure("Xvfb did not start within %d s" % START_SECONDS)
        return ":" + answer.strip().decode()

    def _start_bus(self):
        bus = self._start(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        ready, _, _ = select.select([bus.stdout], [], [], START_SECONDS)
        address = bus.stdout.readline().decode().strip() if ready else ""
        if not address:
            raise Failure("the D-Bus session did not start within %d s" % START_SECONDS)
        return address

    def start_program(self, program):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        process = subprocess.Popen([program], env=env, start_new_session=True)
        self.processes.append(process)
        return process

    def addresses_opened(self):
        try:
            with open(self.browser_log) as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def close(self):
        # The program first, then the bus (the accessibility bus it started goes with its process group),
        # then the display.
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class Client:
    """What a screen reader sees of the program, through libatspi."""

    def __init__(self, session, program):
        os.environ.update(
            DISPLAY=session.env["DISPLAY"],
            DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
            XDG_RUNTIME_DIR=session.env["XDG_RUNTIME_DIR"],
        )
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib

        # PyGObject marks the Action interface's methods deprecated where the accessible object offers
        # the same ones; both call the same function of libatspi.
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        self.Atspi = Atspi
        self.GLib = GLib
        Atspi.init()
        # Every call into the program gives up after ANSWER_MS, also while the program is starting.
        Atspi.set_timeout(ANSWER_MS, -1)
        self.session = session
        self.listeners = []
        self.step = "finding the program"
        # A screen reader listens before it reads; the program tells only of what someone listens to.
        self.descriptions_told = self.listen("object:property-change:accessible-description")
        self.app = self.wait_for(
            lambda: self._application(program), "the program on the accessibility bus", START_SECONDS
        )
        self.main = self.wait_for(lambda: self.window("frame", MAIN_TITLE), "the main window", START_SECONDS)

    # -- calls and waits ------------------------------------------------------------------------------

    def call(self, what, function, *arguments):
        """One call into the program, which must be answered within ANSWER_MS."""
        started = time.monotonic()
        try:
            result = function(*arguments)
        except self.GLib.Error as error:
            if "No such object" in error.message or "UnknownObject" in error.message:
                raise Vanished("%s: %s is gone (%s)" % (self.step, what, error.message))
            raise Failure("%s: %s went unanswered (%s)" % (self.step, what, error.message))
        elapsed = time.monotonic() - started
        if elapsed * 1000 > ANSWER_MS:
            raise Failure("%s: %s was answered after %.1f s" % (self.step, what, elapsed))
        return result

    def wait_for(self, probe, what, seconds=EFFECT_SECONDS):
        deadline = time.monotonic() + seconds
        while True:
            self.pump()
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure("%s: %s did not come within %d s" % (self.step, what, seconds))
            time.sleep(0.05)

    def pump(self):
        """Lets libatspi hand over the events that have come in."""
        context = self.GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def listen(self, event_type):
        """From now on, the sources of the events of `event_type` and when they came, in order."""
        heard = []
        listener = self.Atspi.EventListener.new(lambda event: heard.append((time.monotonic(), event.source)))
        listener.register(event_type)
        self.listeners.append(listener)
        return heard

    # -- the tree -------------------------------------------------------------------------------------

    def _application(self, program):
        if program.poll() is not None:
            raise Failure("the program ended with %d while starting" % program.returncode)
        pid = program.pid
        desktop = self.Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except self.GLib.Error:
                pass
        return None

    def children(self, node):
        count = self.call("the child count of " + self.describe(node), node.get_child_count)
        what = "a child of " + self.describe(node)
        return [self.call(what, node.get_child_at_index, i) for i in range(count)]

    def role(self, node):
        return self.call("a role", node.get_role_name)

    def name(self, node):
        return self.call("a name", node.get_name)

    def describe(self, node):
        try:
            return "%s \"%s\"" % (node.get_role_name(), node.get_name())
        except self.GLib.Error:
            return "a control"

    def showing(self, node):
        states = self.call("the states of " + self.describe(node), node.get_state_set)
        return states.contains(self.Atspi.StateType.SHOWING)

    def windows(self):
        """The program's windows on screen: each window, its role and its name."""
        self.app.clear_cache()
        shown = []
        for window in self.children(self.app):
            try:
                if window is not None and self.showing(window):
                    shown.append((window, self.role(window), self.name(window)))
            except Vanished:
                pass
        return shown

    def window(self, role, name):
        for window, its_role, its_name in self.windows():
            if (its_role, its_name) == (role, name):
                return window
        return None

    def find(self, root, role, name):
        if self.role(root) == role and self.name(root) == name:
            return root
        for child in self.children(root):
            found = self.find(child, role, name)
            if found:
                return found
        return None

    def control(self, root, role, name):
        found = self.find(root, role, name)
        if not found:
            raise Failure("%s: no %s \"%s\" in %s" % (self.step, role, name, self.describe(root)))
        return found

    def actions(self, node):
        Action = self.Atspi.Action
        count = self.call("the actions of " + self.describe(node), Action.get_n_actions, node)
        return [self.call("an action's name", Action.get_action_name, node, i) for i in range(count)]

    def press(self, node, action="Press"):
        names = self.actions(node)
        if action not in names:
            raise Failure(
                "%s: %s has no action %s (it has %s)" % (self.step, self.describe(node), action, names)
            )
        what = action + " on " + self.describe(node)
        self.call(what, self.Atspi.Action.do_action, node, names.index(action))

    def text(self, node):
        return self.call("the text of " + self.describe(node), self.Atspi.Text.get_text, node, 0, -1)

    def type_text(self, node, text):
        """Replaces a field's text as a person typing would: what is there is deleted, the new text
        inserted."""
        Editable = self.Atspi.EditableText
        length = self.call("the length of " + self.describe(node), self.Atspi.Text.get_character_count, node)
        self.call("deleting in " + self.describe(node), Editable.delete_text, node, 0, length)
        self.call("typing into " + self.describe(node), Editable.insert_text, node, 0, text, len(text))

    def description(self, node):
        return self.call("the description of " + self.describe(node), node.get_description)

    # -- checks ---------------------------------------------------------------------------------------

    def audit(self, root, faults, inside_control=False):
        """Every control a person can use has a role, a name and, where it acts, a pressing action; no
        name or description carries blanks at either end. A control's inner parts (a chart's drawing
        area, a combo box's list) are reached through it and are not controls of their own."""
        role = self.role(root)
        name = self.name(root)
        what = "%s \"%s\"" % (role, name)
        description = self.description(root)
        for text, kind in ((name, "name"), (description, "description")):
            if text != text.strip():
                faults.append("%s: the %s carries blanks" % (what, kind))
        states = self.call("the states of " + what, root.get_state_set)
        usable = states.contains(self.Atspi.StateType.SHOWING) and (
            states.contains(self.Atspi.StateType.FOCUSABLE) or role in ACTING_ROLES
        )
        # Menu entries are usable through the accessibility interface while their menu is closed.
        usable = usable or role == "menu item"
        control = usable and not inside_control
        if control:
            if role in ("unknown", "invalid", "redundant object"):
                faults.append("%s: no role" % what)
            if not name.strip():
                faults.append("a %s without a name" % role)
            if role in ACTING_ROLES and not PRESSING_ACTIONS & set(self.actions(root)):
                faults.append("%s: no action presses it" % what)
            if role == "text" and "EditableText" not in self.call("interfaces", root.get_interfaces):
                faults.append("%s: no one can type into it" % what)
        # Menus are containers: the entries below a menu bar's item are controls of their own.
        below_control = (control or inside_control) and role not in ("menu item", "menu bar", "menu")
        for child in self.children(root):
            self.audit(child, faults, below_control)
        return faults

    def verify_audit(self, root):
        faults = self.audit(root, [])
        if faults:
            raise Failure("%s: %s" % (self.step, "; ".join(faults)))

    def verify_browser_asked(self, address, before):
        opened = self.wait_for(
            lambda: self.session.addresses_opened()[before:], "the browser asked for " + address
        )
        if opened != [address]:
            raise Failure("%s: the browser was asked for %s, not [%s]" % (self.step, opened, address))

    def press_and_open(self, node, address):
        before = len(self.session.addresses_opened())
        self.press(node)
        self.verify_browser_asked(address, before)

    def open_window(self, node, role, name, action="Press"):
        self.press(node, action)
        return self.wait_for(lambda: self.window(role, name), "the %s \"%s\"" % (role, name))

    def close_window(self, button, role, name):
        self.press(button)
        self.wait_for(lambda: not self.window(role, name), "closing the %s \"%s\"" % (role, name))


def run(client):
    main = client.main
    client.step = "the main window"
    client.verify_audit(main)

    fields = {
        name: client.control(main, "text", name)
        for name in ("一勺酒的体积", "白酒杯 白酒体积", "白酒杯 红酒体积", "红酒杯 白酒体积", "红酒杯 红酒体积")
    }
    volumes = ("白酒杯 白酒体积", "白酒杯 红酒体积", "红酒杯 白酒体积", "红酒杯 红酒体积")
    spoon = fields["一勺酒的体积"]
    over = client.control(main, "push button", "红酒杯里加一勺白酒杯的酒")
    back = client.control(main, "push button", "白酒杯里加一勺红酒杯的酒")
    initialise = client.control(main, "push button", "初始化")

    def shown_volumes():
        return [client.text(fields[name]) for name in volumes]

    client.step = "a transfer with a spoon that is no number"
    client.type_text(spoon, "abc")
    if client.text(spoon) != "abc":
        raise Failure("%s: the spoon field holds \"%s\" after typing abc" % (client.step, client.text(spoon)))
    box = client.open_window(over, "alert", "Tolvane")
    client.verify_audit(box)
    client.control(box, "label", "'abc' is not a valid floating point value.")
    client.close_window(client.control(box, "push button", "OK"), "alert", "Tolvane")
    if shown_volumes() != ["100", "0", "0", "100"]:
        raise Failure("%s: the fields changed to %s" % (client.step, shown_volumes()))

    client.step = "a spoonful over and one back"
    client.type_text(spoon, "1")
    client.press(over)
    client.wait_for(lambda: shown_volumes() == ["99", "0", "1", "100"], "the fields after a spoonful over")
    client.press(back)
    after_back = ["99.009900990099", "0.99009900990099", "0.99009900990099", "99.009900990099"]
    client.wait_for(lambda: shown_volumes() == after_back, "the fields after a spoonful back")

    client.step = "the charts after a spoonful over and one back"
    charts = {cup: client.control(main, "filler", cup) for cup in ("白酒杯", "红酒杯")}

    def charts_tell_the_fields():
        """Each chart's description ends with its newest sample, as the cup's fields show it."""
        for cup, chart in charts.items():
            red = client.text(fields[cup + " 红酒体积"])
            baijiu = client.text(fields[cup + " 白酒体积"])
            newest = "步：红酒 %s，白酒 %s。" % (red, baijiu)
            if not client.description(chart).endswith(newest):
                return False
        return True

    client.wait_for(charts_tell_the_fields, "the charts' descriptions of the newest sample")

    # Two transfers each tenth of a second, a press being answered at once and the transfer following it
    # a moment later. The program tells a listener at most one change of a chart each quarter of a second
    # (with room for a coarse timer firing early), and in the end the newest sample.
    client.step = "the charts during a fast run of transfers"
    told = client.descriptions_told
    del told[:]
    started = time.monotonic()
    for _ in range(6):
        client.press(over)
        client.press(back)
        time.sleep(0.11)
    settled = time.monotonic() + 1
    while time.monotonic() < settled:
        client.pump()
        time.sleep(0.02)
    client.wait_for(charts_tell_the_fields, "the charts' descriptions of the run's last sample")

    def times_told(cup):
        return [when for when, source in told if source is not None and client.name(source) == cup]

    # On a busy machine the events can reach the listener a while after the descriptions they tell of.
    late = time.monotonic() + 5
    while time.monotonic() < late and not all(times_told(cup) for cup in charts):
        client.pump()
        time.sleep(0.02)
    for cup in charts:
        times = times_told(cup)
        if not times:
            raise Failure("%s: the chart %s told of no change" % (client.step, cup))
        most = (times[-1] - started) / 0.2 + 1
        if len(times) > most:
            raise Failure(
                "%s: the chart %s told of %d changes in %.2f s"
                % (client.step, cup, len(times), times[-1] - started)
            )

    client.step = "initialise from typed volumes"
    for name, typed in zip(volumes, ("50", "0", "0", "50")):
        client.type_text(fields[name], typed)
    client.press(initialise)
    client.press(over)
    client.wait_for(lambda: shown_volumes() == ["49", "0", "1", "50"], "the fields after initialising to 50")

    client.step = "the status bar's link"
    client.press_and_open(client.control(main, "link", "www.example.org"), SITE)

    client.step = "the menu"
    menu_bar = client.control(main, "menu bar", "")
    before = len(client.session.addresses_opened())
    client.press(client.control(menu_bar, "menu item", "File"))
    help_item = client.control(menu_bar, "menu item", "Help")
    entries = {client.name(entry): entry for entry in client.children(client.children(help_item)[0])}
    for caption, address in (
        ("访问 www.example.org", SITE),
        ("使用帮助 How to use?", SITE),
        ("Catalog(www.example.org)", CATALOG),
    ):
        client.step = "the Help menu's \"%s\"" % caption
        client.press_and_open(entries[caption], address)
    if client.session.addresses_opened()[before:] != [SITE, SITE, CATALOG]:
        raise Failure("the menu: File opened %s" % client.session.addresses_opened()[before:])

    client.step = "About, chosen from the Help menu opened as a voice command opens it"
    client.press(help_item, "ShowMenu")
    client.wait_for(lambda: client.showing(entries["About"]), "the Help menu")
    about = client.open_window(entries["About"], "dialog", "About")
    client.verify_audit(about)
    for link, address in (
        ("http://www.example.org", SITE),
        ("http://www.example.org/?page_id=10", CATALOG),
        ("http://www.example.org/?page_id=20", DONATION),
        ("www.example.org", SITE),
    ):
        client.step = "About's link \"%s\"" % link
        client.press_and_open(client.control(about, "link", link), address)
    client.step = "About's OK"
    client.close_window(client.control(about, "push button", "OK"), "dialog", "About")

    client.step = "Donation, chosen from the Help menu"
    donation = client.open_window(entries["Donation(捐助)"], "dialog", "Donation (捐助)")
    client.verify_audit(donation)
    client.press_and_open(client.control(donation, "link", "http://www.example.org/?page_id=20"), DONATION)
    client.close_window(client.control(donation, "push button", "Close"), "dialog", "Donation (捐助)")

    client.step = "the end"
    left = [(role, name) for _, role, name in client.windows()]
    if left != [("frame", MAIN_TITLE)]:
        raise Failure("windows left open: %s" % left)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    check_tools()
    # CTest ends a test that runs too long with SIGTERM; the session's processes go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    session = None
    try:
        session = Session()
        program = session.start_program(sys.argv[1])
        client = Client(session, program)
        run(client)
        if program.poll() is not None:
            raise Failure("the program ended with %d" % program.returncode)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        if session:
            session.close()
    print("PASS: every window answered a screen reader")
    return 0


if __name__ == "__main__":
    sys.exit(main())
