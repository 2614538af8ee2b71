#!/usr/bin/python3
"""Reads the windows of the running program as a screen reader does, over AT-SPI.

    atspi_read.py PROGRAM STARTDIR

Starts PROGRAM in STARTDIR (a start directory with its template index) on the accessibility bus
of the current session, lists the main menu, presses "Heldenerschaffung" through its accessible
action, lists step 1, and ends the program with "Beenden" after closing step 1. Prints every
object as "role 'name' [description]" indented by its depth; exits 1 with the reason when the bus
cannot be reached or an expected object does not appear in time.
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gio", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)  # older names of the action calls

LIMIT = 120.0  # seconds the program may take to show a window on a busy machine
MENU_TITLE = "QRX Ormel"
STEP1_TITLE = "Wahl der Rasse, Kultur und Profession"


def fail(reason):
    print("FEHLER: " + reason, file=sys.stderr)
    sys.exit(1)


def check_bus():
    """The accessibility bus must answer on the session bus; otherwise no client can read anything."""
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 30000, None)
    except GLib.Error as e:
        fail("der AT-SPI-Bus lässt sich nicht starten: " + e.message)
    address = reply.unpack()[0]
    if not address:
        fail("der AT-SPI-Bus nennt keine Adresse")
    return address


def children(obj):
    try:
        return [c for c in (obj.get_child_at_index(i) for i in range(obj.get_child_count())) if c is not None]
    except GLib.Error:
        return []


def describe(obj):
    """role 'name' [description], with {checked} for a button that is down; None for an object
    that is not on screen (a screen reader passes over it too)."""
    try:
        states = obj.get_state_set()
        if not states.contains(Atspi.StateType.SHOWING):
            return None
        role, name, text = obj.get_role_name(), obj.get_name(), obj.get_description()
    except GLib.Error:
        return None
    return ("%s '%s'" % (role, name) + (" [%s]" % text if text else "") +
            (" {checked}" if states.contains(Atspi.StateType.CHECKED) else ""))


def walk(obj, depth=0, out=None):
    out = [] if out is None else out
    line = describe(obj)
    if line is None:
        return out
    out.append("  " * depth + line)
    for c in children(obj):
        walk(c, depth + 1, out)
    return out


def find(obj, role, name):
    """The first object below obj (obj included) with this role name and accessible name."""
    try:
        if obj.get_role_name() == role and obj.get_name() == name:
            return obj
    except GLib.Error:
        return None
    for c in children(obj):
        found = find(c, role, name)
        if found is not None:
            return found
    return None


def program_app(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def wait_for(what, probe, process):
    """Polls probe() until it returns an object, for at most LIMIT seconds."""
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        if process.poll() is not None:
            fail("das Programm endete (Status %d), bevor %s erschien" % (process.returncode, what))
        found = probe()
        if found is not None:
            return found
        time.sleep(0.1)
    fail("%s erschien nicht binnen %d Sekunden" % (what, LIMIT))


def press(obj):
    if obj is None:
        fail("der Knopf fehlt")
    for i in range(obj.get_n_actions()):
        if obj.get_action_name(i) == "Press":
            obj.do_action(i)
            return
    fail("'%s' bietet kein \"Press\"" % obj.get_name())


def window(pid, title, process):
    def probe():
        app = program_app(pid)
        if app is None:
            return None
        for w in children(app):
            if describe(w) is not None and w.get_name() == title:
                # A window counts once its controls are listed, not at its first announcement.
                if children(w):
                    return w
        return None

    return wait_for("das Fenster \"%s\"" % title, probe, process)


def expect(lines, wanted, where):
    for w in wanted:
        if not any(line.strip() == w for line in lines):
            fail("%s: \"%s\" fehlt in der Liste" % (where, w))


def main():
    if len(sys.argv) != 3:
        fail("Aufruf: atspi_read.py PROGRAMM STARTVERZEICHNIS")
    program, start = sys.argv[1], sys.argv[2]
    check_bus()
    Atspi.init()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("QT_QPA_PLATFORM", None)  # the program draws on the X server of the session
    process = subprocess.Popen([program], cwd=start, env=env)
    try:
        menu = window(process.pid, MENU_TITLE, process)
        lines = walk(menu)
        print("Hauptmenü:")
        print("\n".join(lines))
        expect(lines, ["push button 'Meta-Editor'", "push button 'Heldenerschaffung'", "push button 'Helden-Editor'",
                       "push button 'Index neu erzeugen' [Immer nach Änderungen an Prototypen ausführen!]",
                       "push button 'Farbschema anpassen'", "push button 'Beenden'"], "Hauptmenü")
        press(find(menu, "push button", "Heldenerschaffung"))
        step1 = window(process.pid, STEP1_TITLE, process)
        lines = walk(step1)
        print("Schritt 1:")
        print("\n".join(lines))
        expect(lines, ["push button 'Rasse' {checked}", "push button 'Kultur'", "push button 'Profession'",
                       "label 'GP-Gesamtkosten:'", "label 'Start-GP:'", "push button 'Weiter zum nächsten Schritt >>'"],
               "Schritt 1")
        if not any(line.strip().startswith("tree") for line in lines):
            fail("Schritt 1: der Baum fehlt in der Liste")
        if not any(line.strip() == "table cell 'Mittelländer (0 GP)'" for line in lines):
            fail("Schritt 1: die Rassen fehlen im Baum")
        if any("Zweitprofession'" in line and "button" in line for line in lines):
            fail("Schritt 1: der verborgene Knopf \"Zweitprofession\" wird vorgelesen")
        if not any("'Start-GP:'" in line and line.strip().startswith("text") for line in lines):
            fail("Schritt 1: das Feld der Start-GP heißt nicht \"Start-GP:\"")
    finally:
        if process.poll() is None:
            process.terminate()
        try:
            process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
