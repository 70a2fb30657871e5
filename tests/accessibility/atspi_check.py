"""Reads a spinner and a QSpinBox the way a screen reader does, over AT-SPI.

Run inside a private session bus on a virtual X screen:
    xvfb-run -a dbus-run-session -- python3 atspi_check.py PROGRAM
PROGRAM shows both controls at 40 and prints "ready"; it answers "ok" to
each line on its input once done: "value N" sets both to N, "focus spinner"
and "focus spin box" move the keyboard focus. Exits 77 (skipped) only when
the accessibility bus cannot start.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

APP_NAME = "tolvane-atspi-window"
SKIP = 77
failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def start_accessibility_bus():
    """Asks the session bus for the accessibility bus, which starts it."""
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                  "GetAddress", None, GLib.VariantType("(s)"),
                                  Gio.DBusCallFlags.NONE, 10000, None)
        address = reply.unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        # The registry is what lists the applications.
        bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                      "org.a11y.atspi.Accessible", "GetChildren", None, None,
                      Gio.DBusCallFlags.NONE, 10000, None)
        return bus
    except GLib.Error as error:
        print(f"SKIP: the accessibility bus did not start: {error.message}")
        sys.exit(SKIP)


def registered_events(bus):
    reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                          "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                          Gio.DBusCallFlags.NONE, 10000, None)
    return [event for _, event in reply.unpack()[0]]


def wait_until_registered(bus, event):
    """Programs send only the events someone listens for, and hear of a new
    listener from the registry: once the registry lists it, a call to the
    program (a value is read afresh each time) reaches it after the news."""
    deadline = time.monotonic() + 10
    while event not in registered_events(bus):
        if time.monotonic() > deadline:
            sys.exit(f"the registry never listed the listener for {event}")
        time.sleep(0.02)


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_application(deadline):
    desktop = Atspi.get_desktop(0)
    while time.monotonic() < deadline:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == APP_NAME:
                return app
        time.sleep(0.05)
    return None


def find(app, role, name=None):
    for node in descendants(app):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


class ValueEvents:
    """Collects the value-change events a screen reader listens for."""

    def __init__(self, bus, probe):
        self.sources = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register(self.KIND)
        wait_until_registered(bus, self.AS_REGISTERED)
        probe.get_current_value()

    KIND = "object:property-change:accessible-value"
    AS_REGISTERED = "Object:PropertyChange:AccessibleValue"

    def on_event(self, event):
        self.sources.append(event.source)

    def wait_for(self, nodes, seconds):
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and not all(n in self.sources for n in nodes):
            context.iteration(False)
            time.sleep(0.01)
        return [n for n in nodes if n not in self.sources]


class FocusEvents:
    """Follows what a screen reader would present as focused."""

    KIND = "object:state-changed:focused"
    AS_REGISTERED = "Object:StateChanged:Focused"

    def __init__(self, bus, probe):
        self.last = None
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register(self.KIND)
        wait_until_registered(bus, self.AS_REGISTERED)
        probe.get_current_value()

    def on_event(self, event):
        if event.detail1 == 1:
            self.last = event.source

    def settle(self, expected, seconds):
        """The last focused object once it is expected, or when time is up."""
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and self.last != expected:
            context.iteration(False)
            time.sleep(0.01)
        # Anything announced after it would still win.
        end = time.monotonic() + 0.2
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)
        return None if self.last is None else self.last.get_role_name() + " " + self.last.get_name()


def action_indices(node):
    """Action name to index; the unlocalized name's getter is marked
    deprecated in favour of one this libatspi lacks."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return {Atspi.Action.get_action_name(node, i): i for i in range(node.get_n_actions())}


def command(program, line):
    program.stdin.write(line + "\n")
    program.stdin.flush()
    if program.stdout.readline().strip() != "ok":
        sys.exit(f"{sys.argv[1]} did not answer {line!r}")


def main():
    bus = start_accessibility_bus()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               env=env, text=True)
    try:
        if program.stdout.readline().strip() != "ready":
            sys.exit(f"{sys.argv[1]} did not start")
        app = find_application(time.monotonic() + 20)
        if app is None:
            sys.exit(f"{APP_NAME} never appeared on the accessibility bus")

        spinner = find(app, Atspi.Role.SPIN_BUTTON, "Tolvane:")
        peer = find(app, Atspi.Role.SPIN_BUTTON, "Qt spin box:")
        if spinner is None or peer is None:
            sys.exit("the spinner or the spin box is missing from the tree")
        bar = find(spinner, Atspi.Role.SCROLL_BAR)
        for name, node in (("spinner", spinner), ("spin box", peer)):
            check(f"{name} role name", node.get_role_name(), "spin button")
            check(f"{name} value", node.get_current_value(), 40.0)
            check(f"{name} bounds", (node.get_minimum_value(), node.get_maximum_value()),
                  (10.0, 100.0))
        check("spinner step", spinner.get_minimum_increment(), 5.0)
        check("spinner text", spinner.get_text(0, -1), "40")
        check("spinner's scroll bar value", bar.get_current_value() if bar else None, 40.0)

        events = ValueEvents(bus, spinner)
        command(program, "value 55")
        # Qt 6.4's QSpinBox announces only its text, so it is not waited for.
        check("value-change event from the spinner", events.wait_for([spinner], 5), [])
        for name, node in (("spinner", spinner), ("spin box", peer)):
            check(f"{name} value after the change", node.get_current_value(), 55.0)
        check("spinner text after the change", spinner.get_text(0, -1), "55")

        # The actions a screen reader offers step by singleStep, as assignments.
        actions = action_indices(spinner)
        for action, expected in (("Increase", 60.0), ("Decrease", 55.0)):
            spinner.do_action(actions.get(action, -1))
            check(f"spinner value after {action}", spinner.get_current_value(), expected)
        check("spinner text after the actions", spinner.get_text(0, -1), "55")

        # With the keyboard focus in its text box the spinner says it has it,
        # and is the last object announced as focused, as the spin box is.
        focus = FocusEvents(bus, spinner)
        for target, node in (("spin box", peer), ("spinner", spinner)):
            command(program, f"focus {target}")
            check(f"focused, spinner and spin box, after focusing the {target}",
                  tuple(n.get_state_set().contains(Atspi.StateType.FOCUSED)
                        for n in (spinner, peer)), (node is spinner, node is peer))
            check(f"last announced as focused after focusing the {target}",
                  focus.settle(node, 5), node.get_role_name() + " " + node.get_name())
    finally:
        program.stdin.close()
        program.wait(10)

    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
