// The real window as a screen reader sees it: every control a person can reach by the keyboard
// or the mouse carries a name of its own and the role of its kind.

#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Every control of the window that can take the focus, found in the accessibility tree.
void collect_reachable(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
    // Depth-first in child order. A child with no widget behind it is skipped together with its
    // subtree. A widget that takes no focus is not listed, but its children are still searched.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        auto* widget = qobject_cast<QWidget*>(child->object());
        if (widget == nullptr)
            continue;
        if (widget->focusPolicy() != Qt::NoFocus)
            found << child;
        // The grid's own children are its cells and headers, not controls of the window.
        if (child->role() != QAccessible::Table)
            collect_reachable(child, found);
    }
}

} // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so every row
// sees a freshly built window.
class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void every_reachable_control_is_named_data();
    void every_reachable_control_is_named();
    void names_are_distinct();
    void menus_are_named();
    void number_boxes_are_tied_to_their_labels_data();
    void number_boxes_are_tied_to_their_labels();

  private:
    QList<QAccessibleInterface*> reachable() const;
    QAccessibleInterface* reachable_by_object_name(const QString& name) const;

    // Owned here, so cleanup destroys the window before the next init builds another.
    std::unique_ptr<MainWindow> window_;
};

// The window is built, given on_created, shown, and must be exposed before any test reads its
// accessibility tree; otherwise init fails.
void AccessibilityTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->on_created();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void AccessibilityTest::cleanup() {
    window_.reset();
}

// Rebuilt from the live tree on each call. A null root gives an empty list, so every lookup fails
// with its own message.
QList<QAccessibleInterface*> AccessibilityTest::reachable() const {
    QList<QAccessibleInterface*> found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.get());
    if (root != nullptr)
        collect_reachable(root, found);
    return found;
}

// Returns the first control in tree order whose object name matches, or nullptr. object() is
// dereferenced without a check, since collect_reachable lists only children backed by a widget.
QAccessibleInterface* AccessibilityTest::reachable_by_object_name(const QString& name) const {
    for (QAccessibleInterface* control : reachable())
        if (control->object()->objectName() == name)
            return control;
    return nullptr;
}

// Each row's tag is the control's object name, which the test reads back through currentDataTag.
// Roles are stored as int so that QCOMPARE can compare them.
void AccessibilityTest::every_reachable_control_is_named_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    auto row = [](const char* object_name, const char* name, QAccessible::Role role) {
        QTest::newRow(object_name) << QString::fromUtf8(name) << int(role);
    };
    row("高级表格", "练习卷", QAccessible::Table);
    row("编辑框_题目数量", "题目数量", QAccessible::EditableText);
    row("编辑框_运算元数", "运算元数", QAccessible::EditableText);
    row("编辑框_参数范围_小", "参数范围 最小", QAccessible::EditableText);
    row("编辑框_参数范围_大", "参数范围 最大", QAccessible::EditableText);
    row("编辑框_范围_小", "答案范围 最小", QAccessible::EditableText);
    row("编辑框_范围_大", "答案范围 最大", QAccessible::EditableText);
    row("选择框_加", "加", QAccessible::CheckBox);
    row("选择框_减", "减", QAccessible::CheckBox);
    row("选择框_乘", "乘", QAccessible::CheckBox);
    row("选择框_除", "除", QAccessible::CheckBox);
    row("按钮_生成题目", "生成题目", QAccessible::Button);
    row("按钮_答案", "答案", QAccessible::Button);
    row("选择框_批卷", "批卷", QAccessible::CheckBox);
    row("按钮_打印", "打印", QAccessible::Button);
    row("按钮_打印预览", "打印预览", QAccessible::Button);
    row("按钮_导出PDF", "导出PDF", QAccessible::Button);
    row("按钮_更多条件", "更多条件", QAccessible::Button);
    row("按钮_卷面", "卷面", QAccessible::Button);
    row("按钮_题组", "题组", QAccessible::Button);
    // A tool button that opens its menu.
    row("按钮_单元", "单元", QAccessible::ButtonMenu);
    row("按钮_错题重练", "错题重练", QAccessible::Button);
}

void AccessibilityTest::every_reachable_control_is_named() {
    QFETCH(QString, name);
    QFETCH(int, role);
    const QString object_name = QString::fromUtf8(QTest::currentDataTag());
    QAccessibleInterface* control = reachable_by_object_name(object_name);
    QVERIFY2(control, qPrintable(object_name + " is not in the accessibility tree"));
    QCOMPARE(control->text(QAccessible::Name), name);
    QCOMPARE(int(control->role()), role);
    // Focus policy alone does not show that a control is visible, so the reader's invisible state
    // is checked too.
    QVERIFY(!control->state().invisible);
}

// No control is left out of the table above, and a reader never says one name for two controls.
void AccessibilityTest::names_are_distinct() {
    QStringList object_names;
    QSet<QString> names;
    for (QAccessibleInterface* control : reachable()) {
        object_names << control->object()->objectName();
        names << control->text(QAccessible::Name);
    }
    // Sorting both lists makes the comparison ignore tree order while still catching a missing,
    // extra or repeated object name.
    object_names.sort();
    QStringList expected = {
        "高级表格",           "编辑框_题目数量", "编辑框_运算元数", "编辑框_参数范围_小",
        "编辑框_参数范围_大", "编辑框_范围_小",  "编辑框_范围_大",  "选择框_加",
        "选择框_减",          "选择框_乘",       "选择框_除",       "按钮_生成题目",
        "按钮_答案",          "选择框_批卷",     "按钮_打印",       "按钮_打印预览",
        "按钮_更多条件",      "按钮_卷面",       "按钮_导出PDF",    "按钮_题组",
        "按钮_单元",          "按钮_错题重练"};
    expected.sort();
    QCOMPARE(object_names, expected);
    // names is a set: two controls with one spoken name shrink it below the count of expected
    // controls.
    QCOMPARE(names.size(), expected.size());
}

// The menu bar's menus and their items as a reader says them, each after its caption, down to
// the units of a term.
void AccessibilityTest::menus_are_named() {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window_->menuBar());
    QVERIFY(bar);
    QCOMPARE(int(bar->role()), int(QAccessible::MenuBar));
    QStringList menus;
    // The bar's children, in order, are its top-level menus as the reader says them.
    for (int i = 0; i < bar->childCount(); ++i)
        menus << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(menus, (QStringList{"文件", "编辑", "出题"}));
    // Separators are dropped, so only the captioned items are compared. The const_cast only meets
    // the non-const parameter of queryAccessibleInterface.
    const auto items_of = [](const QMenu* menu) {
        QStringList names;
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(const_cast<QMenu*>(menu));
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->role() != QAccessible::Separator)
                names << list->child(i)->text(QAccessible::Name);
        return names;
    };
    QCOMPARE(items_of(window_->findChild<QMenu*>("菜单_文件")),
             (QStringList{"打开…", "保存", "另存为…", "最近打开的文件", "导出PDF…", "打印…",
                          "打印预览…", "退出"}));
    QCOMPARE(items_of(window_->findChild<QMenu*>("菜单_编辑")), (QStringList{"撤销", "清除作答"}));
    QCOMPARE(items_of(window_->findChild<QMenu*>("菜单_出题")),
             (QStringList{"单元", "题组…", "更多条件…", "卷面…", "错题重练"}));
    // Submenus are found by object name from the window, so their items are checked without
    // opening the menus above them.
    QCOMPARE(items_of(window_->findChild<QMenu*>("菜单_单元")),
             (QStringList{"一年级上", "一年级下", "二年级上", "二年级下", "三年级上", "三年级下",
                          "四年级上", "四年级下"}));
    QCOMPARE(items_of(window_->findChild<QMenu*>("菜单_二年级下")),
             (QStringList{"表内除法", "有余数的除法", "三位数加减三位数", "两步混合运算"}));
}

// The tag names the number box and the column names the label the box must be related to.
void AccessibilityTest::number_boxes_are_tied_to_their_labels_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("编辑框_题目数量") << "透明标签_题目数量";
    QTest::newRow("编辑框_运算元数") << "透明标签_运算元数";
    QTest::newRow("编辑框_参数范围_小") << "透明标签_参数范围";
    QTest::newRow("编辑框_参数范围_大") << "透明标签_参数范围_至";
    QTest::newRow("编辑框_范围_小") << "透明标签_答案范围";
    QTest::newRow("编辑框_范围_大") << "透明标签_至";
}

// A reader that follows the label relation finds the text beside the box.
void AccessibilityTest::number_boxes_are_tied_to_their_labels() {
    QFETCH(QString, label);
    QAccessibleInterface* box =
        reachable_by_object_name(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(box);
    QStringList labels;
    // Collects the object names of every interface related to the box as its label; the failure
    // message lists them.
    for (const auto& [other, relation] : box->relations(QAccessible::Label))
        labels << other->object()->objectName();
    QVERIFY2(labels.contains(label), qPrintable(labels.join(", ")));
}

// With QtWidgets included, QTEST_MAIN builds a QApplication, which MainWindow needs.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
