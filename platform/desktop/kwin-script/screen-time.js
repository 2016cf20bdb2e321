// Tells Plyx which application's window is active, for its screen time: the
// window's class and desktop file name go to Plyx on the session bus at start
// and on every activation. Older window managers name windows "clients",
// newer ones "windows"; either is taken.
function text(value) {
    if (value === undefined || value === null)
        return "";
    if (typeof value === "string")
        return value;
    // Byte arrays (a window class in older releases) arrive as buffers.
    if (value instanceof ArrayBuffer)
        return String.fromCharCode.apply(null, new Uint8Array(value));
    return String(value);
}

function report(window) {
    callDBus("com.zelvanedesigns.plyx.WindowActivation", "/com/zelvanedesigns/plyx/WindowActivation",
             "com.zelvanedesigns.plyx.WindowActivation", "Activated",
             window ? text(window.resourceClass) : "", window ? text(window.desktopFileName) : "");
}

(workspace.clientActivated || workspace.windowActivated).connect(report);
report(workspace.activeClient !== undefined ? workspace.activeClient : workspace.activeWindow);
