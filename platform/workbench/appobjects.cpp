/*
 * Keeps the lists of added AppIcons, AppMenu items and AppWindows, and turns desktop events into
 * messages to their ports. The Add calls create a record, list it and, for icons and menu items,
 * have the host show it; the Remove calls undo this. Clicks, picks and drops go through send(),
 * which looks the object up again, since it may have been removed meanwhile. gAppObjectsLock
 * guards the three lists; it is taken before the message code's own lock, never after it.
 */
#include <algorithm>
#include <mutex>

#include "platform/dos/dos.h"
#include "platform/workbench/appmessage_internal.h"
#include "platform/workbench/appobjects_internal.h"
#include "platform/workbench/icon_picture.h"

namespace workbench {

namespace {

std::mutex gAppObjectsLock;
std::vector<AppIcon*> gIcons;
std::vector<AppMenuItem*> gMenuItems;
std::vector<AppWindow*> gWindows;

// Compares addresses without reading the item, so a pointer to a removed object can be asked
// about. Call it with gAppObjectsLock held.
template <typename T>
bool live(const std::vector<T*>& list, T* item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
bool unlink(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (!item || it == list.end()) return false;
    list.erase(it);
    return true;
}

// Builds the TAG_END-terminated array that the A calls take. In the wrappers below the temporary
// vector lasts until the call returns, so data() is valid throughout it.
std::vector<utility::TagItem> ended(std::initializer_list<utility::TagArg> tags) {
    std::vector<utility::TagItem> list;
    for (const utility::TagArg& a : tags) list.push_back({a.tag, a.data});
    list.push_back({utility::TAG_END, 0});
    return list;
}

bool required(const void* a, const void* b) {
    if (a && b) return true;
    dos::SetIoErr(dos::ERROR_REQUIRED_ARG_MISSING);
    return false;
}

// Call with gAppObjectsLock held. It passes the whole menu anew, with copied texts, after each
// change to gMenuItems.
void publishMenu() {
    std::vector<std::pair<AppMenuItem*, std::string>> items;
    for (AppMenuItem* m : gMenuItems) items.emplace_back(m, m->text);
    detail::ShowAppMenu(items);
}

// Sends one message for a live object; FALSE when it is gone or no path
// could be named.
template <typename T>
BOOL send(const std::vector<T*>& list, T* object, UWORD type, const std::vector<std::string>& paths, LONG x = 0,
          LONG y = 0) {
    // Held until the message is posted, so a Remove call on another thread can't free the object
    // between the check and the use of its port.
    std::lock_guard guard(gAppObjectsLock);
    if (!live(list, object)) return FALSE;
    AppMessage* msg = detail::NewAppMessage(type, object->id, object->userData, paths, x, y);
    if (!msg) return FALSE;
    detail::SendAppMessage(object->port, msg);
    return TRUE;
}

}  // namespace

AppIcon* AddAppIconA(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port, BPTR,
                     icon::DiskObject* diskObj, const utility::TagItem*) {
    if (!required(text, port)) return nullptr;
    // (-1, -1) leaves the place to the desktop. Both coordinates must be set: an icon with
    // do_CurrentX 40 but no do_CurrentY still gets (-1, -1).
    QPoint place(-1, -1);
    if (diskObj && diskObj->do_CurrentX != icon::NO_ICON_POSITION && diskObj->do_CurrentY != icon::NO_ICON_POSITION)
        place = QPoint(diskObj->do_CurrentX, diskObj->do_CurrentY);
    // The text is copied, but the port is kept as a pointer and used for later messages, so it
    // must outlive the AppIcon.
    auto* a = new AppIcon{id, userData, text, port, detail::IconPicture(diskObj), place};
    {
        std::lock_guard guard(gAppObjectsLock);
        gIcons.push_back(a);
    }
    // Shown only once it is in gIcons, so that an early click already finds it live.
    detail::ShowAppIcon(a, a->text, a->image, a->place);
    return a;
}

AppIcon* AddAppIcon(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port, BPTR lock,
                    icon::DiskObject* diskObj, std::initializer_list<utility::TagArg> tags) {
    return AddAppIconA(id, userData, text, port, lock, diskObj, ended(tags).data());
}

BOOL RemoveAppIcon(AppIcon* appIcon) {
    {
        std::lock_guard guard(gAppObjectsLock);
        if (!unlink(gIcons, appIcon)) return FALSE;
    }
    // Comes after the unlink and before the delete: a click arriving now is answered FALSE, and
    // the host still knows the icon by this pointer.
    detail::HideAppIcon(appIcon);
    delete appIcon;
    return TRUE;
}

AppMenuItem* AddAppMenuItemA(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port,
                             const utility::TagItem*) {
    if (!required(text, port)) return nullptr;
    auto* m = new AppMenuItem{id, userData, text, port};
    std::lock_guard guard(gAppObjectsLock);
    gMenuItems.push_back(m);
    publishMenu();
    return m;
}

AppMenuItem* AddAppMenuItem(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port,
                            std::initializer_list<utility::TagArg> tags) {
    return AddAppMenuItemA(id, userData, text, port, ended(tags).data());
}

BOOL RemoveAppMenuItem(AppMenuItem* item) {
    std::lock_guard guard(gAppObjectsLock);
    if (!unlink(gMenuItems, item)) return FALSE;
    // The menu without the item goes out before its record is freed.
    publishMenu();
    delete item;
    return TRUE;
}

AppWindow* AddAppWindowA(ULONG id, IPTR userData, intuition::Window* window, exec::MsgPort* port,
                         const utility::TagItem*) {
    if (!required(window, port)) return nullptr;
    auto* w = new AppWindow{id, userData, window, port};
    std::lock_guard guard(gAppObjectsLock);
    gWindows.push_back(w);
    return w;
}

AppWindow* AddAppWindow(ULONG id, IPTR userData, intuition::Window* window, exec::MsgPort* port,
                        std::initializer_list<utility::TagArg> tags) {
    return AddAppWindowA(id, userData, window, port, ended(tags).data());
}

BOOL RemoveAppWindow(AppWindow* appWindow) {
    std::lock_guard guard(gAppObjectsLock);
    if (!unlink(gWindows, appWindow)) return FALSE;
    delete appWindow;
    return TRUE;
}

BOOL OpenAppIcon(AppIcon* appIcon) { return send(gIcons, appIcon, AMTYPE_APPICON, {}); }

BOOL DropOnAppIcon(AppIcon* appIcon, const std::vector<std::string>& hostPaths) {
    // A message without arguments would tell the program that its icon was opened, so an empty
    // drop sends nothing.
    if (hostPaths.empty()) return FALSE;
    return send(gIcons, appIcon, AMTYPE_APPICON, hostPaths);
}

BOOL PickAppMenuItem(AppMenuItem* item) { return send(gMenuItems, item, AMTYPE_APPMENUITEM, {}); }

BOOL DropOnAppWindow(intuition::Window* window, const std::vector<std::string>& hostPaths, LONG x, LONG y) {
    if (hostPaths.empty()) return FALSE;
    AppWindow* target = nullptr;
    {
        std::lock_guard guard(gAppObjectsLock);
        // With a window added more than once, the last one added gets the drop.
        for (AppWindow* w : gWindows)
            if (w->window == window) target = w;
    }
    // The block above has released the lock because send() takes it itself and std::mutex is not
    // recursive. send() checks target again, in case it was removed in between. On FALSE the drop
    // handler tries the window's own hook or port.
    return target && send(gWindows, target, AMTYPE_APPWINDOW, hostPaths, x, y);
}

}  // namespace workbench
