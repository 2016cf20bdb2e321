// Tells Plyx which application's window has the focus, for its screen time.
// The shell keeps that to itself, so this extension answers on the session
// bus: the focused window's desktop entry (when the shell knows its
// application) and its window class. This variant is for shells that load
// extensions as plain scripts (43 and 44).
'use strict';

const { Gio, Shell } = imports.gi;

const BUS_NAME = 'com.zelvanedesigns.plyx.ShellExtension';
const OBJECT_PATH = '/com/zelvanedesigns/plyx/ShellExtension';
const INTERFACE_XML = `<node>
  <interface name="com.zelvanedesigns.plyx.ShellExtension">
    <method name="FocusedWindow">
      <arg type="s" direction="out" name="desktopEntry"/>
      <arg type="s" direction="out" name="windowClass"/>
    </method>
  </interface>
</node>`;

// Both empty when no window has the focus. An application the shell made up
// for a window without a desktop entry has no entry to name.
function focusedWindow() {
    const win = global.display.focus_window;
    if (!win)
        return ['', ''];
    const app = Shell.WindowTracker.get_default().get_window_app(win);
    const entry = app && !app.is_window_backed() ? app.get_id() ?? '' : '';
    return [entry, win.get_wm_class() ?? ''];
}

class FocusService {
    FocusedWindow() {
        return focusedWindow();
    }
}

class PlyxScreenTime {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE_XML, new FocusService());
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._owner = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._owner);
        this._object.unexport();
        this._object = null;
    }
}

function init() {
    return new PlyxScreenTime();
}
