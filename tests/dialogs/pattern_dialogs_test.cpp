// The pattern dialogs driven offscreen: the pin count's range, the arc's apportion, and a
// group's child edited from the tree.
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/dialog_messages.h"
#include "dialogs/pattern_dialogs.h"
#include "dialogs/spin_edit.h"
#include "model/arc_pattern.h"
#include "model/group_pattern.h"
#include "model/line_pattern.h"

using namespace vemo;

namespace {

// Replaces the spin box's whole content as a user would: focus, select all, then delete, so typing
// "101" over the value already shown yields 101 and not a mix of the old and new digits.
void TypeInto(QAbstractSpinBox* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// An arc of five points from (0, 0) to (100, 100); the arc dialog's point list is checked against
// that count and against the last point's y of 100.
std::unique_ptr<CArcPattern> Arc() {
    auto arc = std::make_unique<CArcPattern>(5);
    arc->SetOrigin({0, 0});
    arc->SetDestination({100, 100});
    return arc;
}

}  // namespace

class PatternDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. The hook collects every message the dialogs raise into
    // messages_, so each test sees only the messages raised by its own dialog.
    void init() {
        messages_.clear();
        DialogMessages::SetHook([this](QWidget*, const QString& text) { messages_ << text; });
    }
    // Runs after each test function and removes the hook by installing an empty one.
    void cleanup() { DialogMessages::SetHook({}); }

    // For each of the three dialogs, both ends of the range 2 to 100 are accepted, and the values
    // just outside it, 1 and 101, are refused.
    void pinCountIsCheckedOnOk_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        for (const char* which : {"count", "line", "arc"}) {
            QTest::addRow("%s 2", which) << which << "2" << true;
            QTest::addRow("%s 100", which) << which << "100" << true;
            QTest::addRow("%s 1", which) << which << "1" << false;
            QTest::addRow("%s 101", which) << which << "101" << false;
        }
    }
    // Builds the dialog named by the row, types the count and clicks OK. Acceptance and the
    // absence of any message must go together.
    void pinCountIsCheckedOnOk() {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        CLinePattern line(3);
        auto arc = Arc();
        // The dialog is owned here, while field and ok point into it and are used only while it
        // lives.
        std::unique_ptr<QDialog> dialog;
        SpinEdit* field = nullptr;
        QAbstractButton* ok = nullptr;
        if (which == "count") {
            auto* d = new CPatternCountDialog;
            dialog.reset(d), field = d->CountField(), ok = d->OkButton();
            // The count dialog starts at 2, the lowest accepted value.
            QCOMPARE(d->CountField()->value(), 2);
        } else {
            // Both operands of the conditional need one type: casting the line to its CVemoPattern
            // base lets the CArcPattern reference convert to it too.
            auto* d = new CPatternDialog(which == "line" ? static_cast<CVemoPattern&>(line) : *arc);
            dialog.reset(d), field = d->CountField(), ok = d->OkButton();
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        TypeInto(field, typed);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog->result() == QDialog::Accepted, accepted);
        QCOMPARE(messages_.isEmpty(), accepted);
        // A refused count raises the range prompt as the first message.
        if (!accepted)
            QCOMPARE(messages_.first(),
                     QStringLiteral("Entrez un nombre entier compris entre 2 et 100."));
    }

    // The dialog shows the arc's values but writes them back only through ApplyTo, so the arc is
    // checked after that call: 3 points and the second apportion choice.
    void arcDialogStoresCountAndApportion() {
        auto arc = Arc();
        CPatternDialog d(*arc);
        QCOMPARE(d.windowTitle(), QStringLiteral("Arc d'ellipse"));
        // One row per point of the arc, five here.
        QCOMPARE(d.PointList()->topLevelItemCount(), 5);
        QCOMPARE(d.PointList()->topLevelItem(4)->text(2), QStringLiteral("100"));  // y as stored
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        TypeInto(d.CountField(), "3");
        QTest::mouseClick(d.ApportionButton(2), Qt::LeftButton);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        d.ApplyTo(*arc);
        QCOMPARE(arc->Apportion(), 2);
        QCOMPARE(arc->Points().size(), size_t(3));
    }

    // A child edited from the tree stays edited when the group dialog is cancelled, and the
    // group is recomputed and reported changed.
    void groupChildEditSurvivesCancel() {
        // Two children, a line of 2 points and an arc of 5, so the recomputed group holds 7
        // points.
        CGroupPattern group;
        auto line = std::make_unique<CLinePattern>(2);
        line->SetDestination({100, 0});
        group.AddChild(std::move(line));
        group.AddChild(Arc());
        group.Recalc();
        QCOMPARE(group.Points().size(), size_t(7));
        int childDialogs = 0;
        // Stands in for running each dialog: the group dialog comes here first, and the child
        // dialog opened from its tree comes here too, as childDialogs counts. The return value is
        // taken as OK (true) or Cancel (false).
        const PatternDialogRunner run = [&](QDialog& d) {
            if (auto* g = qobject_cast<CGroupPatternDialog*>(&d)) {
                g->show();
                QTreeWidget* tree = g->Tree();
                // Without both children listed, no child is edited and the checks on childDialogs
                // and point counts fail.
                if (tree->topLevelItemCount() != 2) return false;
                tree->setCurrentItem(tree->topLevelItem(0));
                g->EditSelectedChild();
                return false;  // Annuler
            }
            // Any dialog other than the group's is taken to be a single pattern's dialog.
            auto& p = static_cast<CPatternDialog&>(d);
            ++childDialogs;
            p.show();
            TypeInto(p.CountField(), "4");
            QTest::mouseClick(p.OkButton(), Qt::LeftButton);
            return p.result() == QDialog::Accepted;
        };
        // The call reports a change even though the group dialog was cancelled, because one of its
        // children was edited.
        QVERIFY(EditPatternProperties(group, nullptr, run));
        QCOMPARE(childDialogs, 1);
        QCOMPARE(group.Children()[0]->Points().size(), size_t(4));
        // The edited line now has 4 points, so the group holds 4 + 5 = 9.
        QCOMPARE(group.Points().size(), size_t(9));
    }

private:
    QStringList messages_;
};

QTEST_MAIN(PatternDialogsTest)
#include "pattern_dialogs_test.moc"
