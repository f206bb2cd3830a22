// Qt's own Chinese catalogue: with it the standard buttons Qt draws for the program say "确定"
// and "取消"; without it the program starts all the same.

#include "app/qt_catalogue.h"
#include "printing/print_margins_dialog.h"
#include "support/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString ok_text() {
    QDialogButtonBox buttons(QDialogButtonBox::Ok);
    return buttons.button(QDialogButtonBox::Ok)->text();
}

// The OK button of the program's real message box, read while it is up and then clicked.
QString message_box_ok_text() {
    QString text;
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        text = box->button(QMessageBox::Ok)->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    show_message(QStringLiteral("没有可用的打印机，无法打印。"));
    return text;
}

// The texts of a dialog's OK and Cancel buttons.
using ReadButtons = QStringList (*)();

QStringList dialog_buttons() {
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return {buttons.button(QDialogButtonBox::Ok)->text(),
            buttons.button(QDialogButtonBox::Cancel)->text()};
}

QStringList margins_dialog_buttons() {
    MarginsDialog dialog(PageGeometry{});
    return {dialog.findChild<QPushButton*>(QStringLiteral("按钮_确定"))->text(),
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_取消"))->text()};
}

// As the print preview's go-to-page dialog is made.
QStringList page_number_dialog_buttons() {
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::IntInput);
    return {dialog.okButtonText(), dialog.cancelButtonText()};
}

} // namespace

Q_DECLARE_METATYPE(ReadButtons)

class QtCatalogueTest : public QObject {
    Q_OBJECT
  private slots:
    // In this order: the missing catalogue first, while no catalogue is installed yet.
    void a_missing_catalogue_leaves_qt_s_texts_alone();
    void catalogue_is_found_where_qt_keeps_it();
    void message_box_says_ok_in_chinese();
    void standard_buttons_speak_chinese_data();
    void standard_buttons_speak_chinese();
};

void QtCatalogueTest::a_missing_catalogue_leaves_qt_s_texts_alone() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!load_qt_catalogue(*QCoreApplication::instance(), empty.path()));
    QCOMPARE(ok_text(), QStringLiteral("OK"));
    QCOMPARE(message_box_ok_text(), QStringLiteral("OK"));
}

void QtCatalogueTest::catalogue_is_found_where_qt_keeps_it() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QDir(folder).exists(QStringLiteral("qtbase_zh_CN.qm")),
             qPrintable(folder + " holds no qtbase_zh_CN.qm: qt6-translations-l10n is missing "
                                 "(scripts/deps.sh lists it)"));
    QVERIFY(load_qt_catalogue(*QCoreApplication::instance()));
}

void QtCatalogueTest::message_box_says_ok_in_chinese() {
    QCOMPARE(message_box_ok_text(), QStringLiteral("确定"));
}

void QtCatalogueTest::standard_buttons_speak_chinese_data() {
    QTest::addColumn<ReadButtons>("read");
    QTest::newRow("dialog buttons") << ReadButtons(dialog_buttons);
    QTest::newRow("margins dialog") << ReadButtons(margins_dialog_buttons);
    QTest::newRow("page number dialog") << ReadButtons(page_number_dialog_buttons);
}

// The program's own dialogs leave these two buttons to the catalogue.
void QtCatalogueTest::standard_buttons_speak_chinese() {
    QFETCH(ReadButtons, read);
    QCOMPARE(read(), (QStringList{"确定", "取消"}));
}

QTEST_MAIN(QtCatalogueTest)
#include "qt_catalogue_test.moc"
