/*
 * Builds the nested unit menu by walking school_terms() and, under each term, every school_units()
 * entry of that term in list order, connecting each item's action to the callback.
 */
#include "app/unit_menu.h"

#include "document/units.h"

#include <QAction>
#include <QMenu>

QMenu* make_unit_menu(QWidget* parent, const std::function<void(const SchoolUnit&)>& chosen) {
    auto* menu = new QMenu(QStringLiteral("单元"), parent);
    menu->setObjectName(QStringLiteral("菜单_单元"));
    for (const QString& term : school_terms()) {
        QMenu* term_menu = menu->addMenu(term);
        term_menu->setObjectName(QStringLiteral("菜单_") + term);
        for (const SchoolUnit& unit : school_units()) {
            if (unit.term != term)
                continue;
            QAction* item = term_menu->addAction(unit.name);
            item->setObjectName(QStringLiteral("菜单项_") + unit.name);
            // The action keeps the unit's address, not a copy, so the entries school_units()
            // returns must outlive the menu.
            const SchoolUnit* kept = &unit;
            // With menu as the context object, the connection ends when the menu is destroyed.
            QObject::connect(item, &QAction::triggered, menu, [chosen, kept] { chosen(*kept); });
        }
    }
    return menu;
}
