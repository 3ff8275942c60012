// Menu trees shown as Qt menus: the window's menu bar and context pop-ups.
// Qt menus are rebuilt from the tree whenever it changes (after the current
// event, so an action is never deleted inside its own signal, and only while
// none of the bar's menus is open), and a pick finds its item again by
// identity, so a removed item is never touched.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/gadgets/image_render.h"
#include "platform/gadgets/menuclass_internal.h"
#include "platform/intuition/windowclass.h"

namespace gadgets::menu {

using namespace intuition;

namespace qt_menus {
namespace {

struct Shown {
    QPointer<QMenuBar> bar;
    Object* root;
    Window* win;
    bool pending = false;  // a refill from the tree is due
};
std::vector<Shown> gBars;

QString Label(const Data* d) {
    // A lone "&" would become a mnemonic in Qt.
    return QString::fromUtf8(d->label.c_str()).replace('&', "&&");
}

void Fill(QMenu* m, Object* parent, Object* root, Window* win);

// The item's picture in its three states (an image without a selected or
// disabled form draws its normal one there).
QIcon Icon(Object* image) {
    QIcon icon;
    if (!image) return icon;
    icon.addPixmap(RenderImageObject(image, IDS_NORMAL, nullptr), QIcon::Normal);
    icon.addPixmap(RenderImageObject(image, IDS_SELECTED, nullptr), QIcon::Active);
    icon.addPixmap(RenderImageObject(image, IDS_DISABLED, nullptr), QIcon::Disabled);
    return icon;
}

QAction* AddItem(QMenu* m, Object* item, Object* root, Window* win) {
    const Data* d = DataOf(item);
    if (!d->children.empty()) {
        QMenu* sub = m->addMenu(Label(d));
        sub->setEnabled(!d->disabled);
        Fill(sub, item, root, win);
        return sub->menuAction();
    }
    QString text = Label(d);
    // One character is an Amiga-key shortcut; a longer text is only shown.
    if (d->key.size() > 1) text += '\t' + QString::fromUtf8(d->key.c_str());
    QAction* a = m->addAction(text);
    if (d->key.size() == 1) a->setShortcut(QKeySequence(QKeyCombination(Qt::MetaModifier, Qt::Key(QChar(d->key[0]).toUpper().unicode()))));
    a->setEnabled(!d->disabled);
    a->setCheckable(Checkable(d));
    a->setChecked(d->selected);
    a->setData(QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    QObject::connect(a, &QAction::triggered, a, [item, root, win] {
        if (Live(item) && Live(root) && RootOf(item) == root) Pick(item, win);
    });
    return a;
}

// Qt draws menu pictures at the style's small icon size whatever their own
// (and measures items by it without asking for the menu): a menu with
// larger pictures gets a style whose small icon size is theirs.
class MenuPictureStyle : public QProxyStyle {
public:
    MenuPictureStyle(int side, QStyle* base) : QProxyStyle(base), side_(side) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_SmallIconSize ? side_ : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int side_;
};

void SizePictures(QMenu* m) {
    int side = 0;
    for (const QAction* a : m->actions()) {
        for (const QSize& s : a->icon().availableSizes()) side = std::max({side, s.width(), s.height()});
    }
    if (side <= QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m)) return;
    static std::map<int, QPointer<MenuPictureStyle>> styles;
    QPointer<MenuPictureStyle>& style = styles[side];
    if (!style) {
        style = new MenuPictureStyle(side, QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);  // kept for later menus, freed with the application
    }
    m->setStyle(style);
}

// The items' pictures are drawn when their menu is first shown: the bar is
// filled again after every change of the tree, and most menus are never
// opened in between.
void PicturesWhenShown(QMenu* m, std::vector<std::pair<QPointer<QAction>, Object*>> items) {
    QObject::connect(m, &QMenu::aboutToShow, m, [m, items = std::move(items), drawn = false]() mutable {
        if (drawn) return;
        drawn = true;
        std::lock_guard<std::recursive_mutex> hold(TreeLock());
        for (const auto& [action, item] : items)
            if (action && Live(item)) action->setIcon(Icon(DataOf(item)->image));
        SizePictures(m);
    });
}

void Fill(QMenu* m, Object* parent, Object* root, Window* win) {
    std::vector<std::pair<QPointer<QAction>, Object*>> pictured;
    for (Object* c : DataOf(parent)->children) {
        const Data* d = DataOf(c);
        if (d->hidden) continue;
        if (d->bar) {
            m->addSeparator();
        } else {
            QAction* a = AddItem(m, c, root, win);
            if (d->image) pictured.emplace_back(a, c);
        }
    }
    if (!pictured.empty()) PicturesWhenShown(m, std::move(pictured));
}

void RefillWhenClosed(const QPointer<QMenuBar>& bar);

void FillBar(QMenuBar* bar, Object* root, Window* win) {
    std::lock_guard<std::recursive_mutex> hold(TreeLock());
    // The bar owns the menus it made: those taken off go with their actions.
    const QList<QAction*> old = bar->actions();
    bar->clear();
    for (QAction* a : old) delete a->menu();
    for (Object* c : DataOf(root)->children) {
        const Data* d = DataOf(c);
        if (d->hidden || d->bar) continue;
        QMenu* m = bar->addMenu(Label(d));
        m->setEnabled(!d->disabled);
        Fill(m, c, root, win);
        // Opening a menu starts a new session: earlier picks are forgotten.
        QObject::connect(m, &QMenu::aboutToShow, m, [root] {
            if (Live(root)) ClearPicks(root);
        });
        // Left and Right may open the next menu in the same event: looked at after it.
        QObject::connect(m, &QMenu::aboutToHide, bar, [bar = QPointer<QMenuBar>(bar)] {
            QTimer::singleShot(0, bar.data(), [bar] { RefillWhenClosed(bar); });
        });
    }
}

bool MenuOpen(const QMenuBar* bar) {
    for (const QAction* a : bar->actions())
        if (a->menu() && a->menu()->isVisible()) return true;
    return false;
}

// A menu taken off the bar while it is open no longer finds its neighbours
// for Left and Right, so the keys are lost: the refill waits for the close.
void RefillWhenClosed(const QPointer<QMenuBar>& bar) {
    std::lock_guard<std::recursive_mutex> hold(TreeLock());
    if (!bar || MenuOpen(bar)) return;
    for (Shown& x : gBars) {
        if (x.bar != bar || !x.pending) continue;
        x.pending = false;
        if (Live(x.root)) FillBar(bar, x.root, x.win);
    }
}

QMenuBar* BuildMenuBar(Object* strip, Window* win) {
    std::lock_guard<std::recursive_mutex> hold(TreeLock());
    if (!Live(strip)) return nullptr;
    auto* bar = new QMenuBar;
    FillBar(bar, strip, win);
    gBars.push_back({bar, strip, win});
    return bar;
}

void Popup(Object* menuTree, Window* win, const QPoint& globalPos) {
    std::lock_guard<std::recursive_mutex> hold(TreeLock());
    if (!Live(menuTree)) return;
    Object* root = RootOf(menuTree);
    ClearPicks(root);
    auto* m = new QMenu(WindowWidget(win));
    m->setAttribute(Qt::WA_DeleteOnClose);
    // A root with one menu shows that menu's items directly, under its title.
    Object* content = menuTree;
    const Data* rd = DataOf(menuTree);
    if (rd->type == T_ROOT && rd->children.size() == 1) content = rd->children.front();
    if (content != menuTree && !DataOf(content)->label.empty()) m->addSection(Label(DataOf(content)));
    Fill(m, content, root, win);
    m->popup(globalPos);
}

}  // namespace
}  // namespace qt_menus

void TreeChanged(Object* root) {
    std::lock_guard<std::recursive_mutex> hold(TreeLock());
    for (qt_menus::Shown& s : qt_menus::gBars) {
        if (s.root != root || !s.bar || s.pending) continue;
        s.pending = true;
        QTimer::singleShot(0, s.bar.data(), [bar = s.bar] { qt_menus::RefillWhenClosed(bar); });
    }
    std::erase_if(qt_menus::gBars, [](const qt_menus::Shown& s) { return s.bar.isNull(); });
}

void RegisterBridge() {
    MenuBridge b;
    b.buildMenuBar = &qt_menus::BuildMenuBar;
    b.popup = &qt_menus::Popup;
    RegisterMenuBridge(b);
}

}  // namespace gadgets::menu
