/*
 * Lists the objects of the desktop or of one drawer and reports them to a caller's hook.
 * WorkbenchControlA gathers the items first, through desktopItems or drawerItems, and report()
 * then calls the hook for one after another. The hook therefore runs with the volume list unlocked
 * again, and changes it makes to the desktop don't disturb the running enumeration.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "platform/utility/hooks.h"
#include "platform/workbench/control.h"
#include "platform/workbench/desktop.h"
#include "platform/workbench/objects_internal.h"

namespace workbench {

namespace {

struct Item {
    std::string name;
    UWORD type;
};

std::vector<Item> disks() {
    std::vector<Item> out;
    // The names are copied into out while the list is locked; the unlock must pass the same flags.
    dos::DosList* dl = dos::LockDosList(dos::LDF_VOLUMES | dos::LDF_READ);
    while ((dl = dos::NextDosEntry(dl, dos::LDF_VOLUMES))) out.push_back({dl->dol_Name, icon::WBDISK});
    dos::UnLockDosList(dos::LDF_VOLUMES | dos::LDF_READ);
    return out;
}

// The objects of a host drawer, in name order so that the list is stable.
BOOL drawerItems(const std::string& hostDir, std::vector<Item>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> leaves;
    for (fs::directory_iterator it(hostDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        if (!detail::SkippedOnDesktop(leaf)) leaves.push_back(leaf);
    }
    // An error, on opening or midway, ends the loop above. It is reported before anything reaches
    // out, so the caller gets no partial list.
    if (ec) {
        dos::SetIoErrFromErrno(ec.value());
        return FALSE;
    }
    // Plain byte order, so capitals come first: "Zoo" stands before "art".
    std::sort(leaves.begin(), leaves.end());
    for (const std::string& leaf : leaves) {
        std::string host = hostDir + "/" + leaf, amiga;
        if (!dos::HostToAmigaPath(host, amiga)) continue;  // outside every volume: not reachable by name
        out.push_back({amiga, detail::ObjectType(amiga, host)});
    }
    return TRUE;
}

// Each object once, in the first role it turns up in.
void add(std::vector<Item>& out, Item item) {
    // Names must match exactly, including case.
    if (std::none_of(out.begin(), out.end(), [&](const Item& i) { return i.name == item.name; }))
        out.push_back(std::move(item));
}

std::vector<Item> desktopItems() {
    std::vector<Item> out = disks();
    DesktopState state;
    if (!ReadDesktopState(state)) state = {};  // an unreadable state shows the rest of the desktop
    for (const std::string& w : state.windows) {
        // The window of a volume's root is that disk's.
        if (w.ends_with(':')) add(out, {w.substr(0, w.size() - 1), icon::WBDISK});
        else add(out, {w, icon::WBDRAWER});
    }
    std::vector<Item> root;
    std::string dir = DesktopDirectory();
    std::error_code ec;
    // The result is not needed: if the directory can't be read, root stays empty and the other
    // objects are still listed.
    if (std::filesystem::is_directory(dir, ec)) drawerItems(dir, root);
    for (Item& i : root) add(out, std::move(i));
    for (const std::string& l : state.leftOut) {
        std::string host;
        // A left-out name that has no host path is still listed, with type 0.
        UWORD type = dos::AmigaToHostPath(l.c_str(), host) ? detail::ObjectType(l, host) : 0;
        add(out, {l, type});
    }
    return out;
}

void report(utility::Hook* hook, const std::vector<Item>& items) {
    for (const Item& i : items) {
        // The message and its name last only for the enumeration, so a hook that wants to keep the
        // name must copy it.
        WBItemMessage msg{i.name.c_str(), i.type};
        // Only WBITEM_STOP ends the loop; a hook without an entry yields 0, which goes on.
        if (static_cast<LONG>(utility::CallHookPkt(hook, nullptr, &msg)) == WBITEM_STOP) break;
    }
}

}  // namespace

BOOL WorkbenchControlA(CONST_STRPTR name, const utility::TagItem* tags) {
    auto* hook = reinterpret_cast<utility::Hook*>(utility::GetTagData(WBCTRLA_ItemsHook, 0, tags));
    std::vector<Item> items;
    // An empty name means the desktop, just as nullptr does.
    if (!name || !*name) {
        items = desktopItems();
    } else {
        std::string host;
        if (!dos::AmigaToHostPath(name, host)) return FALSE;
        std::error_code ec;
        if (!std::filesystem::is_directory(host, ec)) {
            dos::SetIoErr(dos::ERROR_OBJECT_WRONG_TYPE);
            return FALSE;
        }
        if (!drawerItems(host, items)) return FALSE;
    }
    // Without a hook the call still checks that the drawer can be read, and its result says so.
    if (hook) report(hook, items);
    return TRUE;
}

BOOL WorkbenchControl(CONST_STRPTR name, std::initializer_list<utility::TagArg> tags) {
    std::vector<utility::TagItem> list;
    for (const utility::TagArg& a : tags) list.push_back({a.tag, a.data});
    list.push_back({utility::TAG_END, 0});
    return WorkbenchControlA(name, list.data());
}

}  // namespace workbench
