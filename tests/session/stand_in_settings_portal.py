"""A stand-in for the desktop's settings portal on the session bus in DBUS_SESSION_BUS_ADDRESS:
org.freedesktop.portal.Desktop with org.freedesktop.portal.Settings at
/org/freedesktop/portal/desktop, whose ReadAll, Read, ReadOne and SettingChanged behave as
xdg-desktop-portal's (ReadAll answers the keys it has values for in the namespaces asked for;
Read wraps the value in one more variant; a key it has no value for is
org.freedesktop.portal.Error.NotFound). The test changes a value as a desktop would through a
second interface there, jp.example.Minaseria.SettingsPortalStandIn:

    Set(s namespace, s key, v value)   takes the value and announces it with SettingChanged
    Announce(s namespace, s key)       announces the value it has, unchanged

Prints "ready" once it owns the name; ends when it loses the name or the bus ends.

    stand_in_settings_portal.py [--set NAMESPACE KEY VALUE]... [--without-read-one]
                                [--reply-delay MS]

VALUE is in GVariant's text form ("true", "uint32 1"). --without-read-one leaves ReadOne out, as
Debian 12's portal has it; --reply-delay answers every read that many milliseconds late.
"""

import argparse
import sys

from gi.repository import Gio, GLib

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
CONTROL = "jp.example.Minaseria.SettingsPortalStandIn"

READ_ONE = """
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>"""

INTERFACES = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>%s
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
  </interface>
  <interface name="jp.example.Minaseria.SettingsPortalStandIn">
    <method name="Set">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="in"/>
    </method>
    <method name="Announce">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
    </method>
  </interface>
</node>
"""


class SettingsPortal:
    def __init__(self, values, reply_delay):
        self.values = values  # {(namespace, key): GLib.Variant}
        self.reply_delay = reply_delay

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        if interface == SETTINGS:
            self.read(method, parameters.unpack(), invocation)
        elif method == "Set":
            namespace, key, value = parameters.unpack()
            self.values[(namespace, key)] = parameters.get_child_value(2).get_variant()
            self.announce(connection, namespace, key)
            invocation.return_value(None)
        else:
            self.announce(connection, *parameters.unpack())
            invocation.return_value(None)

    def read(self, method, arguments, invocation):
        if method == "ReadAll":
            answer = lambda: invocation.return_value(
                GLib.Variant.new_tuple(self.all_in(arguments[0])))
        else:
            answer = self.one(method, arguments, invocation)
        if not self.reply_delay:
            answer()
            return

        def answer_once():
            answer()
            return GLib.SOURCE_REMOVE

        GLib.timeout_add(self.reply_delay, answer_once)

    def all_in(self, namespaces):
        """The values in `namespaces`, as a{sa{sv}}: namespaces without values left out."""
        found = {}
        for (namespace, key), value in self.values.items():
            if namespace in namespaces:
                found.setdefault(namespace, {})[key] = value
        return GLib.Variant("a{sa{sv}}", found)

    def one(self, method, setting, invocation):
        value = self.values.get(setting)
        if value is None:
            answer = lambda: invocation.return_dbus_error(
                "org.freedesktop.portal.Error.NotFound", "Requested setting not found")
        elif method == "Read":
            answer = lambda: invocation.return_value(
                GLib.Variant("(v)", (GLib.Variant("v", value),)))
        else:
            answer = lambda: invocation.return_value(GLib.Variant("(v)", (value,)))
        return answer

    def announce(self, connection, namespace, key):
        value = self.values.get((namespace, key))
        if value is not None:
            connection.emit_signal(None, PATH, SETTINGS, "SettingChanged",
                                   GLib.Variant("(ssv)", (namespace, key, value)))


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--set", nargs=3, action="append", default=[],
                        metavar=("NAMESPACE", "KEY", "VALUE"))
    parser.add_argument("--without-read-one", action="store_true")
    parser.add_argument("--reply-delay", type=int, default=0, metavar="MS")
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    values = {(namespace, key): GLib.Variant.parse(None, text, None, None)
              for namespace, key, text in arguments.set}
    portal = SettingsPortal(values, arguments.reply_delay)
    node = Gio.DBusNodeInfo.new_for_xml(
        INTERFACES % ("" if arguments.without_read_one else READ_ONE))
    loop = GLib.MainLoop()

    def on_bus(connection, name):
        for interface in node.interfaces:
            connection.register_object(PATH, interface, portal.call, None, None)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, SERVICE, Gio.BusNameOwnerFlags.NONE, on_bus, on_name,
                     lambda connection, name: loop.quit())
    loop.run()
    sys.exit(1)


main()
