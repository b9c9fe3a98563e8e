#include "toolkit/qt/qt_menu.h"

#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <map>

#include "toolkit/qt/qt_convert.h"

namespace tk::qt {

namespace {

using Chosen = std::map<const QAction*, MenuItem*>;

constexpr int kSwatchSize = 16;

// A square of `colour` in a black outline, as the swatches on the windows are.
QIcon SwatchIcon(ColourValue colour) {
    QPixmap picture(kSwatchSize, kSwatchSize);
    picture.fill(ToQColor(colour));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(picture);
}

// Adds the entries of `parent` to `menu`; radio items of one group share an exclusive group.
void AddEntries(QMenu& menu, const MenuItem& parent, Chosen& chosen) {
    std::map<int, QActionGroup*> groups;
    for (MenuItem* item : parent.Items()) {
        if (item->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        const QString caption = ToQString(item->Caption());
        if (!item->Items().empty()) {
            QMenu* sub = menu.addMenu(caption);
            sub->setEnabled(item->Enabled());
            AddEntries(*sub, *item, chosen);
            continue;
        }
        QAction* action = menu.addAction(caption);
        action->setEnabled(item->Enabled());
        if (item->Swatch()) action->setIcon(SwatchIcon(*item->Swatch()));
        action->setCheckable(item->RadioItem() || item->Checked());
        action->setChecked(item->Checked());
        if (item->RadioItem()) {
            QActionGroup*& group = groups[item->GroupIndex()];
            if (!group) group = new QActionGroup(&menu);
            group->addAction(action);
        }
        chosen.emplace(action, item);
    }
}

}  // namespace

MenuItem* ExecPopup(const PopupMenu& menu, QPoint at) {
    QMenu qmenu;
    Chosen chosen;
    AddEntries(qmenu, menu.Items, chosen);
    const QAction* action = qmenu.exec(at);
    const auto it = chosen.find(action);
    return it == chosen.end() ? nullptr : it->second;
}

MenuItem* ExecWithEntries(QMenu& standard, const PopupMenu& extra, QPoint at) {
    Chosen chosen;
    if (!extra.Items.Items().empty()) {
        standard.addSeparator();
        AddEntries(standard, extra.Items, chosen);
    }
    const QAction* action = standard.exec(at);
    const auto it = chosen.find(action);
    return it == chosen.end() ? nullptr : it->second;
}

}  // namespace tk::qt
