// Screens: the desktop as the public screen "Workbench", own screens,
// DrawInfo with the classic grey pens, the public screen list.
#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <QScreen>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/intuition/pubscreen_registry.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/window_internal.h"
#include "platform/intuition/windowclass.h"
#include "platform/intuition/x11_ties.h"

namespace intuition {

namespace {

// DrawInfo pens of the classic grey scheme (indexes into the colour map).
constexpr UWORD kPens[NUMDRIPENS + 1] = {
    0, 1, 1, 2, 1, 3, 1, 0, 2, 1, 2, 1, 1, 0, 2, 1,   // DETAIL .. FORESHADOW
    2, 1, 0, 1, 2, 1, 1, 4, 2, 1, 0, 1, 2, 1, 3, 2,   // FILLSHINE .. SELECTTEXT
    static_cast<UWORD>(~0)};

std::recursive_mutex gListLock;

struct ScreenHost {
    DrawInfo dri;
    UWORD pens[NUMDRIPENS + 1];
    graphics::TextAttr font;
    std::string name;
    PubScreenNode node;
    UWORD flags = 0;
    QWidget* widget = nullptr;  // an own screen's full-screen window
    std::string title;
    int remoteVisitors = 0;  // other processes' part of the visitor count
};

ScreenHost* HostOf(Screen* s) { return static_cast<ScreenHost*>(s->host); }

exec::List& PubList() {
    static exec::List list = [] {
        exec::List l;
        l.lh_Head = reinterpret_cast<exec::Node*>(&l.lh_Tail);
        l.lh_TailPred = reinterpret_cast<exec::Node*>(&l.lh_Head);
        return l;
    }();
    // The list header must not move after its sentinels point into it.
    return list;
}

void AddToList(exec::List& list, exec::Node* n) {
    auto* tail = reinterpret_cast<exec::Node*>(&list.lh_Tail);
    n->ln_Succ = tail;
    n->ln_Pred = list.lh_TailPred;
    list.lh_TailPred->ln_Succ = n;
    list.lh_TailPred = n;
}

// The monitor an own screen is shown on: the one named (or numbered from 0)
// by ORVANE_SCREEN_MONITOR, else the primary one.
QScreen* OwnScreenMonitor() {
    if (!QGuiApplication::instance()) return nullptr;
    const QList<QScreen*> monitors = QGuiApplication::screens();
    const QString chosen = qEnvironmentVariable("ORVANE_SCREEN_MONITOR");
    bool isNumber = false;
    const int index = chosen.toInt(&isNumber);
    if (isNumber && index >= 0 && index < monitors.size()) return monitors[index];
    for (QScreen* monitor : monitors) {
        if (!chosen.isEmpty() && monitor->name() == chosen) return monitor;
    }
    return QGuiApplication::primaryScreen();
}

void FillGeometry(Screen* s, QScreen* monitor = nullptr) {
    s->Width = 1920;
    s->Height = 1080;
    if (QGuiApplication::instance()) {
        if (QScreen* q = monitor ? monitor : QGuiApplication::primaryScreen()) {
            QRect g = q->geometry();
            s->LeftEdge = static_cast<WORD>(g.left());
            s->TopEdge = static_cast<WORD>(g.top());
            s->Width = static_cast<WORD>(g.width());
            s->Height = static_cast<WORD>(g.height());
        }
    }
}

// Other processes on the X display find an own screen by its public name
// while it is public (without a display they cannot show it).
void Publish(Screen* s) {
    ScreenHost* h = HostOf(s);
    if (!h->widget || h->name.empty() || !detail::OnXDisplay()) return;
    const auto window = static_cast<unsigned long>(h->widget->winId());
    detail::SyncXDisplay();  // the window is there before anyone reads its name
    detail::PublishScreen(h->name, {::getpid(), window, s->LeftEdge, s->TopEdge, s->Width, s->Height});
}

void Withdraw(Screen* s) {
    ScreenHost* h = HostOf(s);
    if (h->widget && !h->name.empty() && detail::OnXDisplay()) detail::WithdrawScreen(h->name);
}

// Other processes' visitors of a published screen of ours join its count;
// under the list's lock.
void CountRemoteVisitors(Screen* s) {
    ScreenHost* h = HostOf(s);
    const bool published =
        h->widget && !h->name.empty() && !(h->node.psn_Flags & PSNF_PRIVATE) && detail::OnXDisplay();
    const int remote = published ? detail::CountVisitors(h->name) : 0;
    h->node.psn_VisitorCount = static_cast<decltype(h->node.psn_VisitorCount)>(
        h->node.psn_VisitorCount - h->remoteVisitors + remote);
    h->remoteVisitors = remote;
}

// The shown windows on the screen, in the order they were opened.
std::vector<QWidget*> WindowsOn(Screen* screen) {
    std::vector<QWidget*> shown;
    detail::ForEachOpenWindow([&](Window* w) {
        if (w->WScreen != screen) return;
        if (QWidget* widget = WindowWidget(w); widget && widget->isVisible()) shown.push_back(widget);
    });
    return shown;
}

}  // namespace

void RemoveFromPubList(Screen* screen) {
    std::lock_guard<std::recursive_mutex> lock(gListLock);
    exec::Node& n = HostOf(screen)->node.psn_Node;
    if (!n.ln_Succ) return;
    n.ln_Pred->ln_Succ = n.ln_Succ;
    n.ln_Succ->ln_Pred = n.ln_Pred;
    n.ln_Succ = n.ln_Pred = nullptr;
}

Screen* NewHostScreen(CONST_STRPTR pubName, graphics::ColorMap* colorMap) {
    auto* s = new Screen();
    auto* h = new ScreenHost();
    std::memcpy(h->pens, kPens, sizeof(kPens));
    h->dri.dri_NumPens = NUMDRIPENS;
    h->dri.dri_Pens = h->pens;
    h->dri.dri_Screen = s;
    h->font = *graphics::DefaultTextAttr();
    h->name = pubName ? pubName : "";
    s->host = h;
    s->Font = &h->font;
    s->ViewPort.ColorMap = colorMap ? colorMap : graphics::GetColorMap(256);
    s->Flags = PUBLICSCREEN;
    s->BarHeight = static_cast<BYTE>(h->font.ta_YSize + 5);
    s->WBorTop = 2, s->WBorLeft = 4, s->WBorRight = 4, s->WBorBottom = 2;
    s->Title = h->name.c_str();
    s->DefaultTitle = s->Title;
    FillGeometry(s);
    graphics::InitRastPort(&s->RastPort);
    s->RastPort.colorMap = s->ViewPort.ColorMap;
    h->node.psn_Node.ln_Name = h->name.data();
    h->node.psn_Screen = s;
    if (!h->name.empty()) {
        std::lock_guard<std::recursive_mutex> lock(gListLock);
        AddToList(PubList(), &h->node.psn_Node);
    }
    return s;
}

Screen* WorkbenchScreen() {
    static Screen* wb = [] {
        Screen* s = NewHostScreen("Workbench", graphics::DefaultColorMap());
        s->Flags = WBENCHSCREEN | PUBLICSCREEN;
        return s;
    }();
    return wb;
}

DrawInfo* ScreenDrawInfo(Screen* screen) {
    if (!screen) screen = WorkbenchScreen();
    ScreenHost* h = HostOf(screen);
    if (!h->dri.dri_Font) h->dri.dri_Font = graphics::OpenFont(&h->font);
    return &h->dri;
}

void DeleteHostScreen(Screen* screen) {
    if (!screen || screen == WorkbenchScreen()) return;
    ScreenHost* h = HostOf(screen);
    RemoveFromPubList(screen);
    graphics::CloseFont(h->dri.dri_Font);
    graphics::FreeColorMap(screen->ViewPort.ColorMap);
    delete h;
    delete screen;
}

Screen* OpenScreenTagList(const void* /*newScreen*/, const utility::TagItem* tags) {
    CONST_STRPTR pubName = nullptr;
    CONST_STRPTR title = nullptr;
    bool behind = false;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        if (t->ti_Tag == SA_PubName) pubName = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
        else if (t->ti_Tag == SA_Title) title = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
        else if (t->ti_Tag == SA_Behind) behind = t->ti_Data != 0;
    }
    if (pubName) {
        std::lock_guard<std::recursive_mutex> lock(gListLock);
        WorkbenchScreen();
        for (exec::Node* n = PubList().lh_Head; n->ln_Succ; n = n->ln_Succ) {
            if (std::strcmp(n->ln_Name, pubName) == 0) return nullptr;  // the name is taken
        }
    }
    Screen* s = NewHostScreen(pubName, nullptr);
    s->Flags = static_cast<UWORD>(CUSTOMSCREEN | (pubName ? PUBLICSCREEN : 0));
    ScreenHost* h = HostOf(s);
    // A new public screen stays private until PubScreenStatus opens it.
    h->node.psn_Flags = PSNF_PRIVATE;
    if (title) {
        h->title = title;
        s->Title = h->title.c_str();
    }
    QScreen* monitor = OwnScreenMonitor();
    FillGeometry(s, monitor);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        h->widget = new QWidget(nullptr, Qt::Window);
        if (monitor) h->widget->setGeometry(monitor->geometry());
        h->widget->setWindowTitle(QString::fromUtf8(title ? title : (pubName ? pubName : "")));
        // A palette, not a style sheet: a style sheet would reach every
        // window on the screen (they are its children) and grey their lists.
        QPalette grey = h->widget->palette();
        grey.setColor(QPalette::Window, QColor(0xaa, 0xaa, 0xaa));
        h->widget->setPalette(grey);
        h->widget->setAutoFillBackground(true);
        h->widget->showFullScreen();
        if (behind) h->widget->lower();
    }
    return s;
}

BOOL CloseScreen(Screen* screen) {
    if (!screen || screen == WorkbenchScreen()) return FALSE;
    ScreenHost* h = HostOf(screen);
    {
        std::lock_guard<std::recursive_mutex> lock(gListLock);
        CountRemoteVisitors(screen);
        if (h->node.psn_VisitorCount > 0) return FALSE;
    }
    bool windows = false;
    detail::ForEachOpenWindow([&](Window* w) { windows = windows || w->WScreen == screen; });
    if (windows) return FALSE;
    Withdraw(screen);
    delete h->widget;
    h->widget = nullptr;
    DeleteHostScreen(screen);
    return TRUE;
}

QWidget* OwnScreenWidget(Screen* screen) { return screen && screen->host ? HostOf(screen)->widget : nullptr; }

// The screen's windows go with it, other copies' windows on it too: without
// a window manager nothing else keeps them above the full-screen window.
// Another process's screen is not ours to move, so only our windows on it are.
void ScreenToFront(Screen* screen) {
    if (!screen || screen == WorkbenchScreen()) return;  // the desktop stacks its own windows
    if (QWidget* w = OwnScreenWidget(screen)) {
        w->raise();
        if (detail::OnXDisplay()) detail::RaiseOthersTransientFor(static_cast<unsigned long>(w->winId()));
    }
    for (QWidget* window : WindowsOn(screen)) window->raise();
}

void ScreenToBack(Screen* screen) {
    if (!screen || screen == WorkbenchScreen()) return;
    const std::vector<QWidget*> windows = WindowsOn(screen);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->lower();
    if (QWidget* w = OwnScreenWidget(screen)) w->lower();
}

namespace detail {

void KeepAboveScreen(QWidget* window, Screen* screen) {
    if (!window || !screen) return;
    QWidget* own = OwnScreenWidget(screen);
    const unsigned long over = own ? static_cast<unsigned long>(own->winId()) : ForeignScreenXWindow(screen);
    if (over == 0) return;
    SetXTransientFor(window, over);
    window->raise();
}

}  // namespace detail

Screen* LockPubScreen(CONST_STRPTR name) {
    std::lock_guard<std::recursive_mutex> lock(gListLock);
    WorkbenchScreen();
    if (!name || !*name) name = "Workbench";
    // A screen of this process first; else one another process published.
    for (int look = 0; look < 2; ++look) {
        for (exec::Node* n = PubList().lh_Head; n->ln_Succ; n = n->ln_Succ) {
            auto* psn = reinterpret_cast<PubScreenNode*>(n);
            if (std::strcmp(n->ln_Name, name) == 0) {
                if (psn->psn_Flags & PSNF_PRIVATE) return nullptr;
                ++psn->psn_VisitorCount;
                return psn->psn_Screen;
            }
        }
        if (look == 0 && !detail::AddForeignScreen(name)) return nullptr;
    }
    return nullptr;
}

void UnlockPubScreen(CONST_STRPTR /*name*/, Screen* screen) {
    if (!screen) return;
    std::lock_guard<std::recursive_mutex> lock(gListLock);
    PubScreenNode& psn = HostOf(screen)->node;
    if (psn.psn_VisitorCount > HostOf(screen)->remoteVisitors) --psn.psn_VisitorCount;
    if (psn.psn_VisitorCount == 0 && detail::IsForeignScreen(screen)) detail::DropForeignScreen(screen);
}

exec::List* LockPubScreenList() {
    WorkbenchScreen();
    gListLock.lock();
    for (exec::Node* n = PubList().lh_Head; n->ln_Succ; n = n->ln_Succ)
        CountRemoteVisitors(reinterpret_cast<PubScreenNode*>(n)->psn_Screen);
    return &PubList();
}

void UnlockPubScreenList() { gListLock.unlock(); }

UWORD PubScreenStatus(Screen* screen, UWORD statusFlags) {
    if (!screen) return 0;
    std::lock_guard<std::recursive_mutex> lock(gListLock);
    PubScreenNode& psn = HostOf(screen)->node;
    CountRemoteVisitors(screen);
    // A screen with visitors cannot become private.
    if ((statusFlags & PSNF_PRIVATE) && psn.psn_VisitorCount > 0) return 0;
    UWORD old = psn.psn_Flags;
    psn.psn_Flags = statusFlags;
    if (statusFlags & PSNF_PRIVATE) Withdraw(screen);
    else Publish(screen);
    return static_cast<UWORD>(old | 0x8000);  // non-zero: done
}

void GetDefaultPubScreen(STRPTR nameBuffer) {
    if (nameBuffer) std::strcpy(nameBuffer, "Workbench");
}

DrawInfo* GetScreenDrawInfo(Screen* screen) { return screen ? ScreenDrawInfo(screen) : nullptr; }

void FreeScreenDrawInfo(Screen* /*screen*/, DrawInfo* /*dri*/) {}

LONG GetScreenAttr(Screen* screen, ULONG attr, APTR storage, ULONG size) {
    if (!screen || !storage) return -1;
    IPTR v = 0;
    bool pointer = false;
    switch (attr) {
    case SA_Left: v = static_cast<IPTR>(screen->LeftEdge); break;
    case SA_Top: v = static_cast<IPTR>(screen->TopEdge); break;
    case SA_Width: v = static_cast<IPTR>(screen->Width); break;
    case SA_Height: v = static_cast<IPTR>(screen->Height); break;
    case SA_Depth: v = 32; break;
    case SA_Font:
    case SA_ScreenFont: v = reinterpret_cast<IPTR>(screen->Font), pointer = true; break;
    case SA_Title: v = reinterpret_cast<IPTR>(screen->Title), pointer = true; break;
    case SA_PubName: v = reinterpret_cast<IPTR>(HostOf(screen)->name.c_str()), pointer = true; break;
    default: return -1;
    }
    // A pointer never goes into storage too small for it.
    if (pointer && size < sizeof(IPTR)) return -1;
    if (size >= sizeof(IPTR)) *static_cast<IPTR*>(storage) = v;
    else if (size >= sizeof(ULONG)) *static_cast<ULONG*>(storage) = static_cast<ULONG>(v);
    else return -1;
    return 0;
}

}  // namespace intuition
