// "Exporter XML" and "Importer XML" through the real editor window on Qt's offscreen platform:
// the export dialog's options panel worked as a user would, the files written and read.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/vemo_app.h"
#include "io/xml_export.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/xml_export_dialog.h"
#include "ui_test_support.h"

using namespace vemo;

namespace {

// Returns an empty array when the file cannot be opened, so a missing export fails the later
// comparison with the expected non-empty text.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here returns only from this helper. The calling test still records the failure.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A card of two layers, each with a thread, as XML.
QByteArray TwoLayerXml() {
    // Builds the XML from a model document instead of hand-written text. The first pass fills the
    // card's initial layer with density 50; the second adds a layer with density 70. Each layer
    // gets one thread, whose second pin sits at y -50 or -70.
    CVemoDoc doc;
    for (int32_t d : {50, 70}) {
        if (d != 50) AddNewLayer(doc);
        doc.ActiveLayer().SetCanvasDensity(d);
        auto t = std::make_unique<CVemoThread>(2);
        t->AddPin(CPin(100, -100, 0, 0, false));
        t->AddPin(CPin(200, -d, 3, 1, false));
        doc.ActiveLayer().AddThread(std::move(t));
    }
    // Default options, so the bytes depend only on the document built above.
    return QByteArray::fromStdString(ExportXmlText(doc, XmlExportOptions{}));
}

}  // namespace

// EditorSession supplies a fresh editor, temporary folder and recording sink for each test
// function.
class XmlCommandsTest : public QObject, EditorSession {
    Q_OBJECT

private:
    // Must be called before the command that opens the file dialog. OnModal's zero timer fires
    // once the dialog's modal loop is running.
    void ChooseImport(const QString& path) {
        OnModal([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters().value(0), QString("Document XML (*.xml)"));
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

private slots:
    // Each test starts on the new card that Start() opens. The layer counts below count that
    // card's one layer.
    void init() {
        QVERIFY(OpenSession());
        QVERIFY(Start());
    }
    void cleanup() { CloseSession(); }

    // The panel's defaults and enabling, then an export with the choices made there.
    void exportThroughTheDialog() {
        const QString path = Path("carte.xml");
        XmlExportOptions chosen;
        // `chosen` is captured by reference. The body runs inside the modal loop of
        // TriggerEnabled, so `chosen` is filled before that call returns.
        OnModal([&](QWidget* w) {
            auto* dialog = qobject_cast<XmlExportDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Exporter au format XML"));
            // Expected initial check states of the five kind boxes, in index order.
            const bool defaults[] = {true, false, true, true, false};
            for (int i = 0; i < 5; ++i) QCOMPARE(dialog->KindBox(i)->isChecked(), defaults[i]);
            QVERIFY(dialog->SchemaBox()->isChecked());
            QCOMPARE(dialog->SchemaKinds()->checkedId(), int(kSchemaDtd));
            QCOMPARE(dialog->SchemaUrl()->text(), QString("vemo200.dtd"));
            QVERIFY(dialog->SchemaUrl()->isEnabled());
            QVERIFY(!dialog->StyleSheetBox()->isChecked());
            QVERIFY(!dialog->StyleSheetUrl()->isEnabled());
            QVERIFY(!dialog->StyleSheetKinds()->button(kStyleSheetXslt)->isEnabled());
            // An unsaved card offers its own name.
            const QString offered = QFileInfo(dialog->Files()->selectedFiles().value(0)).fileName();
            QVERIFY2(offered.endsWith(".xml") && offered != ".xml", qPrintable(offered));

            // Switching the schema kind also rewrites the proposed schema name.
            dialog->SchemaKinds()->button(kSchemaXsd)->click();
            QCOMPARE(dialog->SchemaUrl()->text(), QString("vemo200.xsd"));
            // Unchecking the schema box disables its name field and kind buttons. The second click
            // turns it back on, so the export still carries a schema.
            dialog->SchemaBox()->click();
            QVERIFY(!dialog->SchemaUrl()->isEnabled());
            QVERIFY(!dialog->SchemaKinds()->button(kSchemaDtd)->isEnabled());
            dialog->SchemaBox()->click();
            dialog->StyleSheetBox()->click();
            QVERIFY(dialog->StyleSheetUrl()->isEnabled());
            dialog->StyleSheetKinds()->button(kStyleSheetXslt)->click();
            QCOMPARE(dialog->StyleSheetUrl()->text(), QString("vemo200.xslt"));
            // Flips the second box from off to on and the third from on to off. The checks on
            // `patterns` and `fillers` below confirm the result.
            dialog->KindBox(1)->click();
            dialog->KindBox(2)->click();
            chosen = dialog->Options();
            dialog->Files()->selectFile(path);
            // The file chooser embedded in the panel is accepted, not the outer dialog.
            QMetaObject::invokeMethod(dialog->Files(), "accept");
        });
        TriggerEnabled(IdExportXml);
        QVERIFY2(sink_.messages.isEmpty(), qPrintable(sink_.messages.join('|')));
        QVERIFY(chosen.kinds.patterns && !chosen.kinds.fillers);
        QCOMPARE(chosen.schemaKind, int(kSchemaXsd));
        QVERIFY(chosen.styleSheet);
        // The file must match a direct export with the same options. This shows the dialog passes
        // its choices on unchanged.
        QCOMPARE(ReadFile(path), QByteArray::fromStdString(ExportXmlText(Doc(), chosen)));
        QVERIFY(
            ReadFile(path).contains("<?xml-stylesheet type=\"text/xsl\" href=\"vemo200.xslt\"?>"));
        // Exporting must not mark the card as changed.
        QVERIFY(!Doc().IsModified());
    }

    void cancellingTheExportWritesNothing() {
        // Cancelling is judged by the set of XML files in the folder, compared before and after.
        const QStringList before = QDir(dir_.path()).entryList({"*.xml"});
        OnModal([](QWidget* w) { QMetaObject::invokeMethod(w, "reject"); });
        TriggerEnabled(IdExportXml);
        QCOMPARE(QDir(dir_.path()).entryList({"*.xml"}), before);
    }

    void importAddsTheLayersAsOneChange() {
        const QString path = Path("deux.xml");
        WriteFile(path, TwoLayerXml());
        ChooseImport(path);
        TriggerEnabled(IdImportXml);
        QVERIFY2(sink_.messages.isEmpty(), qPrintable(sink_.messages.join('|')));
        CVemoDoc& doc = Doc();
        // 3 is the card's own layer plus the two imported ones. The last imported layer, at index
        // 2, becomes active.
        QCOMPARE(doc.LayerCount(), 3);
        QCOMPARE(doc.ActiveLayerIndex(), 2);
        QCOMPARE(doc.Layer(1).CanvasDensity(), 50);
        QCOMPARE(doc.Layer(2).CanvasDensity(), 70);
        QCOMPARE(doc.Layer(2).Threads().size(), size_t{1});
        QVERIFY(doc.IsModified());
        // A single snapshot on the active layer shows the import was recorded as one change.
        QCOMPARE(doc.ActiveLayer().SnapshotCount(), size_t{1});
    }

    void failedImportChangesNothing() {
        const QString path = Path("mauvais.xml");
        QByteArray bad = TwoLayerXml();
        // Corrupts one attribute value. The import must then report it by name and leave the card
        // as it was.
        bad.replace("bobins=\"2\"", "bobins=\"deux\"");
        WriteFile(path, bad);
        ChooseImport(path);
        TriggerEnabled(IdImportXml);
        QCOMPARE(sink_.messages.size(), 1);
        QVERIFY(sink_.messages[0].contains("bobins"));
        QCOMPARE(Doc().LayerCount(), 1);
        QVERIFY(!Doc().IsModified());

        // The sink is not reset between the two attempts, so this second failure brings the
        // message count to 2.
        WriteFile(path, "pas du XML");
        ChooseImport(path);
        TriggerEnabled(IdImportXml);
        QCOMPARE(sink_.messages.size(), 2);
        QVERIFY(sink_.messages[1].startsWith(
            "Erreur pendant le chargement. Le document demandé n'est pas un document XML "
            "valide."));
        QCOMPARE(Doc().LayerCount(), 1);
    }

    void layersThatDoNotFitAreNamed() {
        // Six new layers plus the initial one make 7. Of the two imported layers only one fits
        // under the limit of 8, and the other is reported.
        for (int i = 1; i < 7; ++i) TriggerEnabled(IdLayerNew);
        const QString path = Path("deux.xml");
        WriteFile(path, TwoLayerXml());
        ChooseImport(path);
        TriggerEnabled(IdImportXml);
        QCOMPARE(Doc().LayerCount(), 8);
        QCOMPARE(Doc().ActiveLayerIndex(), 7);
        QCOMPARE(sink_.messages,
                 QStringList{"Un calque du document XML n'a pas été importé : une carte a au "
                             "plus 8 calques."});
    }
};

// Creates the application object and runs each private slot, calling init() before it and
// cleanup() after it.
QTEST_MAIN(XmlCommandsTest)
#include "xml_commands_test.moc"
