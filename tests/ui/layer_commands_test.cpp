// The layer, card and background image commands driven through the real editor window on Qt's
// offscreen platform: menus' enabling, questions answered by a recording sink, the dialogs and
// file dialogs filled in as a user would, and image drags made of mouse events.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "app/vemo_app.h"
#include "dialogs/canvas_dialog.h"
#include "dialogs/card_size_dialog.h"
#include "dialogs/move_dialog.h"
#include "dialogs/rotate_dialog.h"
#include "dialogs/spin_edit.h"
#include "dialogs/title_dialog.h"
#include "dialogs/transformation_dialogs.h"
#include "model/angular_trans.h"
#include "model/document.h"
#include "model/image.h"
#include "model/layer_operations.h"
#include "model/layer_transformation.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "render/qt/qpainter_dc.h"
#include "render/recording_dc.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui_test_support.h"
#include "view/transformation_mode.h"
#include "view/vemo_view.h"

using namespace vemo;

namespace {

// Answers the next file dialog with `path`, after checking the file type it offers.
void ChooseFile(const QString& path, const QString& fileType) {
    OnModal([path, fileType](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters().value(0).trimmed(), fileType.trimmed());
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A 3 x 2 bitmap of 24 bits per pixel: 54 bytes of headers, rows of 12 bytes.
QByteArray SmallBmp() {
    QByteArray b(78, '\0');
    auto put = [&b](int at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put(0, 0x4D42, 2);
    put(2, 78, 4);   // file size
    put(10, 54, 4);  // pixel offset
    put(14, 40, 4);
    put(18, 3, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, 24, 4);  // biSizeImage
    for (int i = 54; i < 78; ++i) b[i] = char(i * 7);
    return b;
}

// A plain-archive 1.x record (version 4, Torchon 50, an A3 page) whose thread lies off the
// page on the left and off the canvas; its pins are half a step apart, as on a canvas.
QByteArray LegacyCard() {
    CVemoThread t(2);
    t.AddPin(CPin(-37, -503, 0, 0, false));
    t.AddPin(CPin(13, -553, 0, 0, false));
    t.AddPin(CPin(63, -503, 0, 0, false));
    Archive ar(ModelClasses());
    ar.WriteCount(1);
    ar.WriteObject(&t);
    ar.WriteCount(0);  // patterns
    ar.WriteSize({2970, 4200});
    ar.WriteLong(50);
    ar.WriteLong(0);
    ar.WritePoint({0, -4200});
    ar.WriteLong(4);
    ar.WriteDword(0);  // no image
    ar.WriteString("Ancien");
    ar.WriteCount(0);  // fillers
    ar.WriteLong(1);
    ar.WriteCount(0);  // tallies
    const std::vector<uint8_t>& bytes = ar.Bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// One thread of one pin at (x, y) in the layer.
void AddMarker(CLayer& layer, int32_t x, int32_t y = -100) {
    layer.AddThread(std::make_unique<CVemoThread>(2))->AddPin(CPin(x, y, 0, 0, false));
}

// The layers as the x of each thread's first pin: threads joined by '+', layers by ','.
QString Layout(const CVemoDoc& doc) {
    QStringList layers;
    for (const auto& layer : doc.Layers()) {
        QStringList threads;
        for (const auto& t : layer->Threads()) threads << QString::number(t->Pins().front().x);
        layers << threads.join('+');
    }
    return layers.join(',');
}

QPoint ClientOf(const CVemoView* v, Point p) {
    RecordingDC dc(v->ScreenCaps());
    v->OnPrepareDC(dc);
    const Point d = dc.LPtoDP(p);
    return {d.x, d.y};
}

}  // namespace

class LayerCommandsTest : public QObject, EditorSession {
    Q_OBJECT

private:
    CImage& PutImage(const Rect& placement, const Rect& source) {
        auto image = std::make_unique<CImage>();
        image->SetPlacement(placement);
        image->SetSource(source);
        CImage& ref = *image;
        Doc().ActiveLayer().SetImage(std::move(image));
        return ref;
    }

    // A card of threads on one layer and, on a second, active one, a strip of ground bent by an
    // angular transformation: the strip layer.
    CLayer& StripOverCard() {
        CLayer& below = Doc().ActiveLayer();
        for (int32_t y = -100; y >= -900; y -= 50) {
            CVemoThread* t = below.AddThread(std::make_unique<CVemoThread>(2));
            for (int32_t x = 100; x <= 1500; x += 50)
                t->AddPin(CPin(x, y, kPinPassRight, 2, false));
        }
        Trigger(IdLayerNew);
        CLayer& strip = Doc().ActiveLayer();
        for (int32_t y = -300; y >= -500; y -= 50) {
            CVemoThread* t = strip.AddThread(std::make_unique<CVemoThread>(4));
            for (int32_t x = 400; x <= 900; x += 50) t->AddPin(CPin(x, y, kPinPassLeft, 3, false));
        }
        if (AddTransformation(strip, kAngularKind, false)) ApplyLayerTransformation(strip);
        Doc().DocumentChanged();
        Doc().UpdateAllViews(nullptr, HintRedrawAll);
        return strip;
    }

    // The strip card in the transformation mode, its drags paced on `budget`; the strip's
    // centre (its bottom-left control point), none without a transformation.
    std::optional<Point> StripInTransformationMode(DragPacing::Duration budget) {
        const CLayer& strip = StripOverCard();
        if (!strip.Transformation()) return std::nullopt;
        View()->Pacing().SetBudget(budget);
        View()->SetEditMode(EditMode::Transformation);
        return static_cast<const CAngularTrans&>(*strip.Transformation()).Centre();
    }

    // The left button down beside the control point at `grab`.
    void PressBeside(Point grab) {
        QTest::mousePress(View()->viewport(), Qt::LeftButton, {},
                          ClientOf(View(), {grab.x + 15, grab.y - 15}));
    }

private slots:
    void init() {
        QVERIFY(OpenSession());
        QVERIFY(Start());
    }
    void cleanup() { CloseSession(); }

    void layerCommandsEnableByTheLayerCount_data() {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("canAdd");  // new, import and duplicate
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<bool>("canMerge");
        QTest::newRow("eight layers") << 8 << 7 << false << true << true;
        QTest::newRow("one layer") << 1 << 0 << true << false << false;
        QTest::newRow("first of three active") << 3 << 0 << true << true << false;
    }
    void layerCommandsEnableByTheLayerCount() {
        QFETCH(int, layers);
        QFETCH(int, active);
        QFETCH(bool, canAdd);
        QFETCH(bool, canDelete);
        QFETCH(bool, canMerge);
        for (int i = 1; i < layers; ++i) Trigger(IdLayerNew);
        QCOMPARE(Doc().LayerCount(), layers);
        QCOMPARE(Doc().ActiveLayerIndex(), layers - 1);  // each new layer becomes active
        Trigger(IdLayer1 + active);
        QCOMPARE(Doc().ActiveLayerIndex(), active);
        for (int id : {IdLayerNew, IdLayerImport, IdLayerDuplicate}) QCOMPARE(Enabled(id), canAdd);
        QCOMPARE(Enabled(IdLayerDelete), canDelete);
        QCOMPARE(Enabled(IdLayerMerge), canMerge);
        for (int n = 1; n <= 8; ++n) {
            QCOMPARE(Enabled(IdLayer1 + n - 1), n <= layers);
            QCOMPARE(Checked(IdLayer1 + n - 1), n == active + 1);
        }
        // The limit holds even if the command is reached past its enabling.
        for (int i = 0; i < 2; ++i) Frame()->Action(IdLayerNew)->trigger();
        QCOMPARE(Doc().LayerCount(), std::min(layers + 2, 8));
    }

    void deleteAndMergeAskThenKeepAValidActiveLayer_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("active");  // 1-based, as in the menu
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("activeAfter");
        const QString merge = QString::fromUtf8(
            "Vous êtes en train de fusionner les deux  calques #%1 et #%2. Cette opération est "
            "irréversible.\nVoulez-vous continuer ?");
        const QString remove = QString::fromUtf8(
            "Vous êtes en train de supprimer un calque. Tout son contenu sera supprimé. Cette "
            "opération est irréversible.\nVoulez-vous continuer ?");
        QTest::newRow("merge the last of three")
            << int(IdLayerMerge) << 3 << 3 << true << merge.arg(2).arg(3) << "100,200+300" << 2;
        QTest::newRow("merge the third of four: the former fourth becomes active")
            << int(IdLayerMerge) << 4 << 3 << true << merge.arg(2).arg(3) << "100,200+300,400" << 3;
        QTest::newRow("merge answered no")
            << int(IdLayerMerge) << 2 << 2 << false << merge.arg(1).arg(2) << "100,200" << 2;
        QTest::newRow("delete the last of four")
            << int(IdLayerDelete) << 4 << 4 << true << remove << "100,200,300" << 3;
        QTest::newRow("delete the first of three")
            << int(IdLayerDelete) << 3 << 1 << true << remove << "200,300" << 1;
        QTest::newRow("delete answered no")
            << int(IdLayerDelete) << 2 << 2 << false << remove << "100,200" << 2;
    }
    void deleteAndMergeAskThenKeepAValidActiveLayer() {
        QFETCH(int, command);
        QFETCH(int, layers);
        QFETCH(int, active);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QString, layout);
        QFETCH(int, activeAfter);
        CVemoDoc& doc = Doc();
        for (int i = 1; i < layers; ++i) Trigger(IdLayerNew);
        for (int i = 0; i < layers; ++i) AddMarker(doc.Layer(i), 100 * (i + 1));
        Trigger(IdLayer1 + active - 1);
        // The active layer's thread is the view's current one: it must not outlive its layer.
        CVemoView* v = View();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ClientOf(v, {100 * active, -100}));
        QVERIFY(v->CurrentThread());
        doc.SetModifiedFlag(false);

        sink_.answer = yes ? MessageSink::Answer::Yes : MessageSink::Answer::No;
        Trigger(command);
        QCOMPARE(sink_.questions, QStringList{question});
        QCOMPARE(Layout(doc), layout);
        QCOMPARE(doc.ActiveLayerIndex() + 1, activeAfter);
        QCOMPARE(doc.IsModified(), yes);
        QCOMPARE(v->CurrentThread() == nullptr, yes);
        QCOMPARE(Checked(IdLayer1 + activeAfter - 1), true);
        v->viewport()->repaint();  // the new active layer draws
    }

    void canvasDialogSetsTheCanvasAndRescalesWhenChecked_data() {
        QTest::addColumn<bool>("rescale");
        QTest::newRow("rescaled") << true;
        QTest::newRow("not rescaled") << false;
    }
    void canvasDialogSetsTheCanvasAndRescalesWhenChecked() {
        QFETCH(bool, rescale);
        CLayer& layer = Doc().ActiveLayer();
        // Pins on the lattice of step 25 from the page's bottom-left corner (0, -2970).
        CVemoThread* t = layer.AddThread(std::make_unique<CVemoThread>(2));
        t->AddPin(CPin(200, -970, 0, 0, false));
        t->AddPin(CPin(400, -1170, 0, 0, false));
        PutImage({100, -100, 500, -400}, {0, 0, 400, 300});
        const int lineBefore = View()->CurrentScrollSizes().line.cx;

        OnModal([rescale](QWidget* w) {
            auto* d = qobject_cast<CCanvasDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->DensityField()->value(), 50);
            QVERIFY(d->RescaleBox()->isChecked());
            d->DensityField()->Edit()->selectAll();
            QTest::keyClicks(d->DensityField()->Edit(), "25");
            d->TypeButton(0)->click();
            d->RescaleBox()->setChecked(rescale);
            d->OkButton()->click();
        });
        Trigger(IdLayerCanvas);
        QCOMPARE(layer.CanvasDensity(), 25);
        QVERIFY(Doc().IsModified());
        // The threads scale about their (smallest x, largest y); the image about the origin.
        const std::vector<CPin>& pins = t->Pins();
        const Point moved = rescale ? Point{300, -1070} : Point{400, -1170};
        const Rect placed = rescale ? Rect{50, -50, 250, -200} : Rect{100, -100, 500, -400};
        QCOMPARE(pins[1].Position(), moved);
        QCOMPARE(pins[0].Position(), (Point{200, -970}));
        QCOMPARE(layer.Image()->Placement(), placed);
        QCOMPARE(layer.Image()->Source(), (Rect{0, 0, 400, 300}));
        // The scroll line is one canvas step.
        QVERIFY(View()->CurrentScrollSizes().line.cx < lineBefore);
    }

    void importImage_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("reads");
        const QByteArray good = SmallBmp();
        QByteArray lying = good;
        lying[2] = char(79);  // the header's size is not the file's
        QTest::newRow("a bitmap") << good << true;
        QTest::newRow("a header that lies about the size") << lying << false;
        QTest::newRow("a truncated bitmap") << good.left(70) << false;
        QTest::newRow("not a bitmap") << QByteArray("BN ceci n'est pas une image") << false;
    }
    void importImage() {
        QFETCH(QByteArray, file);
        QFETCH(bool, reads);
        const CImage* old = &PutImage({100, -100, 500, -400}, {0, 0, 400, 300});
        Doc().SetModifiedFlag(false);
        const QString path = Path("scan.bmp");
        WriteFile(path, file);
        ChooseFile(path, "Fichier image (*.bmp) ");
        QVERIFY(Enabled(IdImportImage));
        Trigger(IdImportImage);
        const CImage* now = Doc().ActiveLayer().Image();
        QVERIFY(now);
        if (reads) {
            QVERIFY(sink_.messages.isEmpty());
            QVERIFY(now != old);
            QVERIFY(now->HasPicture());
            // One pixel per unit, from the page's top-left corner.
            QCOMPARE(now->Placement(), (Rect{0, 0, 3, -2}));
            QCOMPARE(now->Source(), (Rect{0, 0, 3, 2}));
            QVERIFY(Doc().IsModified());
        } else {
            QCOMPARE(sink_.messages, QStringList{"Ce n'est pas un fichier image BMP."});
            // The user's picture stays where it was.
            QCOMPARE(now, old);
            QCOMPARE(now->Placement(), (Rect{100, -100, 500, -400}));
            QVERIFY(!Doc().IsModified());
        }
        View()->viewport()->repaint();
    }

    void importOldCardAsALayer_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("reads");
        QTest::newRow("a version-4 card") << LegacyCard() << true;
        QTest::newRow("a damaged card") << LegacyCard().left(40) << false;
        QTest::newRow("not a card") << QByteArray("rien de tout cela") << false;
    }
    void importOldCardAsALayer() {
        QFETCH(QByteArray, file);
        QFETCH(bool, reads);
        const QString path = Path("ancien.vem");
        WriteFile(path, file);
        ChooseFile(path, "Fichiers Vemo 1.x (*.vem)");
        Trigger(IdLayerImport);
        CVemoDoc& doc = Doc();
        if (!reads) {
            QCOMPARE(sink_.messages.size(), 1);
            QVERIFY(!sink_.messages[0].isEmpty());
            QCOMPARE(doc.LayerCount(), 1);
            QVERIFY(!doc.IsModified());
            return;
        }
        QVERIFY2(sink_.messages.isEmpty(), qPrintable(sink_.messages.join('|')));
        QCOMPARE(doc.LayerCount(), 2);
        QCOMPARE(doc.ActiveLayerIndex(), 1);
        QVERIFY(Checked(IdLayer1 + 1));
        QVERIFY(doc.IsModified());
        const CLayer& layer = doc.ActiveLayer();
        QCOMPARE(layer.PageWidth(), 2100);  // the importing card's page, not the old A3
        QCOMPARE(layer.PageHeight(), 2970);
        QCOMPARE(layer.Threads().size(), size_t{1});
        // Brought onto the page and onto its canvas, keeping its shape.
        const std::vector<CPin>& pins = layer.Threads()[0]->Pins();
        const Canvas canvas = LayerCanvas(layer);
        for (const CPin& p : pins) {
            QVERIFY(p.x >= 0 && p.x <= 2100 && p.y <= 0 && p.y >= -2970);
            QCOMPARE(canvas.Attract(p.Position()), p.Position());
        }
        QCOMPARE((Point{pins[1].x - pins[0].x, pins[1].y - pins[0].y}), (Point{50, -50}));
        QCOMPARE((Point{pins[2].x - pins[1].x, pins[2].y - pins[1].y}), (Point{50, 50}));
    }

    // "Ouvrir" offers the 1.x cards; one opened there, on the command line or by a drop is a
    // new untitled card holding the old one, changed, so that saving asks for a name.
    void openOldCardAsANewUntitledCard() {
        const QString path = Path("ancien.vem");
        WriteFile(path, LegacyCard());
        CVemoDoc* first = &Doc();
        OnModal([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters(),
                     QStringList({"Cartes Vemo (*.vemo *.vem)", "Fichiers Vemo (*.vemo)",
                                  "Fichiers Vemo 1.x (*.vem)", "Tous les fichiers (*)"}));
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Trigger(IdFileOpen);
        QVERIFY2(sink_.messages.isEmpty(), qPrintable(sink_.messages.join('|')));
        QCOMPARE(Frame()->DocumentCount(), 2);
        CVemoDoc& opened = Doc();
        QVERIFY(&opened != first);
        QVERIFY(Frame()->PathOf(&opened).isEmpty());
        QVERIFY(opened.IsModified());
        QCOMPARE(QString::fromStdString(opened.DisplayName()), QString("ancien"));
        QCOMPARE(opened.LayerCount(), 1);
        QCOMPARE(opened.ActiveLayer().Threads().size(), size_t{1});
        QVERIFY(Frame()->windowTitle().endsWith("ancien*"));

        // Dropped on the window: another new card; a damaged one only says why.
        WriteFile(Path("abime.vem"), LegacyCard().left(40));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(Path("abime.vem"))});
        // Qt delivers a drop to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(Frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &drop);
        QCOMPARE(Frame()->DocumentCount(), 3);
        QCOMPARE(sink_.messages.size(), 1);
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().ActiveLayer().Threads().size(), size_t{1});
    }

    void cardCommands() {
        CVemoDoc& doc = Doc();
        AddMarker(doc.ActiveLayer(), 100);
        Trigger(IdLayerNew);
        AddMarker(doc.ActiveLayer(), 300);

        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CTitleDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->TitleField()->text(), QString("#F - #B"));
            d->TitleField()->setText(QString::fromUtf8("Dentelle de Bruges #B"));
            d->OrientationButton(3)->click();
            d->OkButton()->click();
        });
        Trigger(IdDocTitle);
        QCOMPARE(QString::fromStdString(doc.Title()), QString::fromUtf8("Dentelle de Bruges #B"));
        QCOMPARE(doc.TitleOrientation(), 3);

        const int totalBefore = View()->CurrentScrollSizes().total.cy;
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CCardSizeDialog*>(w);
            QVERIFY(d);
            QTest::keyClick(d->FormatList(), Qt::Key_Down);  // "A4" to "A3"
            QCOMPARE(d->FormatList()->currentIndex(), int(CCardSizeDialog::kA3));
            d->OkButton()->click();
        });
        Trigger(IdDocPageSetup);
        QCOMPARE(doc.PageSize(), (Size{2970, 4200}));
        QCOMPARE(doc.Origin(), (Point{0, -4200}));
        QCOMPARE(doc.Layer(0).PageHeight(), 2970);  // the layers keep their own page
        // The whole taller card can be scrolled to.
        QVERIFY(View()->CurrentScrollSizes().total.cy > totalBefore);

        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CMoveDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), CMoveDialog::kPageTitle);
            d->XField()->setValue(40);
            d->YField()->setValue(-25);
            d->OkButton()->click();
        });
        Trigger(IdDocMove);
        QCOMPARE(Layout(doc), QString("140,340"));
        QCOMPARE(doc.Layer(1).Threads()[0]->Pins()[0].y, -125);

        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CMoveDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), CMoveDialog::kLayerTitle);
            d->XField()->setValue(-40);
            d->OkButton()->click();
        });
        Trigger(IdLayerMove);
        QCOMPARE(Layout(doc), QString("140,300"));  // the active layer only
    }

    void rotateDialogTurnsTheLayerButNotItsImage() {
        CLayer& layer = Doc().ActiveLayer();
        CVemoThread* t = layer.AddThread(std::make_unique<CVemoThread>(2));
        t->AddPin(CPin(500, -970, 0, 0, false));
        t->AddPin(CPin(600, -970, 0, 0, false));
        PutImage({100, -100, 500, -400}, {0, 0, 400, 300});
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CRotateDialog*>(w);
            QVERIFY(d);
            QVERIFY(d->ChoiceButton(0)->isChecked());
            d->ChoiceButton(kTurnHalf)->click();
            d->OkButton()->click();
        });
        Trigger(IdLayerRotate);
        // A half turn about the middle of the pins; the image stays where it was.
        QCOMPARE(t->Pins()[0].Position(), (Point{600, -970}));
        QCOMPARE(t->Pins()[1].Position(), (Point{500, -970}));
        QCOMPARE(layer.Image()->Placement(), (Rect{100, -100, 500, -400}));
        QVERIFY(Doc().IsModified());
        QCOMPARE(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone
    }

    // Adding an angular transformation switches to its mode, where Alt+Entrée opens its
    // properties as "Propriétés..." does; outside the mode the key does not.
    void transformationAddedThenEditedWithAltEnter() {
        CLayer& layer = Doc().ActiveLayer();
        AddMarker(layer, 100, -100);
        AddMarker(layer, 700, -500);
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CAddTransformationDlg*>(w);
            QVERIFY(d);
            d->KindButton(kAngularKind)->click();
            d->OkButton()->click();
        });
        Trigger(IdTransAdd);
        QVERIFY(layer.Transformation() != nullptr);
        QCOMPARE(View()->EditMode(), EditMode::Transformation);

        QVERIFY(Enabled(IdEditModify));
        OnModal([](QWidget* w) {
            auto* d = qobject_cast<CTransformationPropertiesDlg*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Propriétés de la transformation angulaire"));
            d->Field(6)->setValue(60);  // the angle
            d->OkButton()->click();
        });
        QVERIFY(Frame()->Action(IdEditModify)->shortcuts().contains(QKeySequence("Alt+Return")));
        Trigger(IdEditModify);
        QCOMPARE(static_cast<const CAngularTrans&>(*layer.Transformation()).Angle(), 60);
        QCOMPARE(layer.Transformation()->Layer(), &layer);
        QVERIFY(Doc().IsModified());

        View()->SetEditMode(EditMode::ThreadSelect);
        QVERIFY(!Enabled(IdEditModify));  // no current thread, and not in the mode
    }

    // A control-point drag on a card that keeps up with the hand repaints at once only where
    // the bent layer was and now is, not the rest of the card.
    void transformationDragRepaintsWhatChanged() {
        const std::optional<Point> centre = StripInTransformationMode(DragPacing::Duration::max());
        QVERIFY(centre);
        CVemoView* v = View();
        v->viewport()->repaint();

        // The centre (bottom-left corner) moves the whole image off its old place.
        const Point grab = *centre;
        PressBeside(grab);
        QCOMPARE(v->EditMode(), EditMode::TransformationControlPoint);
        v->viewport()->repaint();
        const Point to{grab.x + 300, grab.y - 150};
        QTest::mouseMove(v->viewport(), ClientOf(v, to));
        const QRegion pending = v->PendingCardRegion();
        QVERIFY(pending.contains(ClientOf(v, {400, -300})));   // where the strip was
        QVERIFY(pending.contains(ClientOf(v, {1200, -600})));  // where it now is
        const QPoint far = ClientOf(v, {1200, -900});          // a thread of the other layer
        QVERIFY(v->viewport()->rect().contains(far));
        QVERIFY(!pending.contains(far));  // the rest of the card stays
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, ClientOf(v, to));
        QCOMPARE(v->EditMode(), EditMode::Transformation);
    }

    // On a card whose paint takes longer than the budget, a step moves only the edit frame over
    // the kept card; the card is redrawn once the pointer rests, where it last showed the layer
    // and where the layer is after the last step.
    void transformationDragWaitsForThePointerToRestOnASlowCard() {
        const std::optional<Point> centre = StripInTransformationMode(DragPacing::Duration::zero());
        QVERIFY(centre);
        CVemoView* v = View();
        Doc().SetModifiedFlag(false);
        const Point grab = *centre;
        PressBeside(grab);
        // The first step is drawn, and shows how long the card takes.
        QTest::mouseMove(v->viewport(), ClientOf(v, {grab.x + 100, grab.y - 50}));
        QVERIFY(!v->PendingCardRegion().isEmpty());
        v->viewport()->repaint();
        const int painted = v->CardPaintCount();
        for (int step = 3; step <= 4; ++step) {
            QTest::mouseMove(v->viewport(), ClientOf(v, {grab.x + 100 * step, grab.y - 50 * step}));
            QVERIFY(v->PendingCardRegion().isEmpty());
            v->viewport()->repaint();
        }
        QCOMPARE(v->CardPaintCount(), painted);
        QVERIFY(v->Pacing().Waiting());
        auto part = [v](Point at) {
            const QRect r(ClientOf(v, at) - QPoint(30, 30), QSize(60, 60));
            return v->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage oldPlace = part({540, -400}), newPlace = part({1050, -600});
        const QImage far = part({1300, -900});
        QVERIFY(v->viewport()->rect().contains(ClientOf(v, {1330, -930})));
        QTRY_VERIFY(!v->Pacing().Waiting());  // the pointer rested
        v->viewport()->repaint();
        QCOMPARE(v->CardPaintCount(), painted + 1);
        QVERIFY(part({540, -400}) != oldPlace);   // the strip left
        QVERIFY(part({1050, -600}) != newPlace);  // and is drawn where it now is
        QCOMPARE(part({1300, -900}), far);        // the rest of the card stays
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {},
                            ClientOf(v, {grab.x + 400, grab.y - 200}));
        QCOMPARE(v->EditMode(), EditMode::Transformation);
        QVERIFY(Doc().IsModified());
    }

    // During a control-point drag the view shows the card with the edit frame over it, its
    // hatch inverted as Qt would draw it on the window, though the view composes it in an image.
    void transformationDragShowsItsFrameOverTheCard() {
        const std::optional<Point> centre = StripInTransformationMode(DragPacing::Duration::max());
        QVERIFY(centre);
        CVemoView* v = View();
        const QImage before = v->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        const Point grab = *centre;
        PressBeside(grab);
        QTest::mouseMove(v->viewport(), ClientOf(v, {grab.x + 300, grab.y - 150}));
        const QImage shown = v->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The frame drawn once more by exclusive-or takes it off again: the card alone.
        auto drawFrame = [v](QImage& image) {
            QPainter painter(&image);
            QPainterDC dc(&painter, v->ScreenCaps(), false);
            v->OnPrepareDC(dc);
            v->TransformationEditing().DrawFrame(dc);
        };
        QImage card = shown;
        drawFrame(card);
        const QRect far(ClientOf(v, {1200, -900}) - QPoint(20, 20), QSize(40, 40));
        QVERIFY(v->viewport()->rect().contains(far));
        QCOMPARE(card.copy(far), before.copy(far));  // the other layer's threads, untouched
        int framed = 0;
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x) framed += card.pixel(x, y) != shown.pixel(x, y);
        QVERIFY(framed > 1000);  // the hatch over the bent image
        // Qt's own drawing of the frame over that card: a 24-bit image takes the painter's path.
        QImage qt = card.convertToFormat(QImage::Format_RGB888);
        drawFrame(qt);
        qt = qt.convertToFormat(QImage::Format_RGB32);
        int differ = 0;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x) differ += qt.pixel(x, y) != shown.pixel(x, y);
        QVERIFY2(differ <= 4, qPrintable(QString::number(differ)));
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {},
                            ClientOf(v, {grab.x + 300, grab.y - 150}));
    }

    void imageModeDragsThroughTheMouse() {
        CImage& image = PutImage({0, 0, 300, -200}, {0, 0, 300, 200});
        CVemoView* v = View();
        QVERIFY(!Enabled(IdDeleteImage));  // mode 1
        QVERIFY(Enabled(IdImageMode));
        Trigger(IdImageMode);
        QCOMPARE(v->EditMode(), EditMode::Image);
        QVERIFY(Checked(IdImageMode));
        QVERIFY(v->Display().showImage);
        QVERIFY(Enabled(IdDeleteImage));

        // The pointer over each handle, inside and outside.
        Point centres[8];
        image.HandleCentres(centres);
        const Qt::CursorShape shapes[8] = {
            Qt::SizeHorCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeVerCursor,
            Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
        for (int h = 0; h < 8; ++h) {
            // A little inside: QTest takes the pixel (0, 0) for "the middle of the widget".
            QTest::mouseMove(v->viewport(), ClientOf(v, {centres[h].x + 3, centres[h].y - 3}));
            QCOMPARE(v->viewport()->cursor().shape(), shapes[h]);
        }
        QTest::mouseMove(v->viewport(), ClientOf(v, {150, -100}));
        QCOMPARE(v->viewport()->cursor().shape(), Qt::SizeAllCursor);
        const QPoint right = ClientOf(v, {300, -100});
        QMouseEvent shifted(QEvent::MouseMove, right, v->viewport()->mapToGlobal(right),
                            Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(v->viewport(), &shifted);
        QCOMPARE(v->viewport()->cursor().shape(), Qt::BitmapCursor);  // the crop pointer
        QTest::mouseMove(v->viewport(), ClientOf(v, {600, -600}));
        QCOMPARE(v->viewport()->cursor().shape(), Qt::ArrowCursor);

        // Ctrl on the right handle: the width follows the pointer, the height keeps the
        // proportions; the card is not redrawn until the button is up.
        Doc().SetModifiedFlag(false);
        v->viewport()->repaint();
        const int painted = v->CardPaintCount();
        QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::ControlModifier, right);
        QCOMPARE(v->EditMode(), EditMode::ImageResize);
        QPoint end;
        for (int x : {350, 400, 450}) {
            end = ClientOf(v, {x, -100});
            QTest::mouseMove(v->viewport(), end);
            v->viewport()->repaint();
        }
        QCOMPARE(v->CardPaintCount(), painted);
        QVERIFY(!Doc().IsModified());
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::ControlModifier, end);
        QCOMPARE(v->EditMode(), EditMode::Image);
        QVERIFY(Doc().IsModified());
        const int32_t r = v->ConvertClientPoint(end).x;
        QVERIFY(std::abs(r - 450) <= 3);
        QCOMPARE(image.Placement(), (Rect{0, 0, r, r * -200 / 300}));
        v->viewport()->repaint();
        QVERIFY(v->CardPaintCount() > painted);

        // With the canvas attraction (F3), a move goes from one canvas point to another.
        Trigger(IdSnapCanvas);
        const Rect before = image.Placement();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, ClientOf(v, {107, -93}));
        QCOMPARE(v->EditMode(), EditMode::ImageMove);
        QTest::mouseMove(v->viewport(), ClientOf(v, {180, -160}));
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, ClientOf(v, {261, -229}));
        const int32_t dx = image.Placement().left - before.left;
        const int32_t dy = image.Placement().top - before.top;
        QVERIFY(dx != 0 && dx % 25 == 0);
        QVERIFY(dy != 0 && dy % 25 == 0);
        QCOMPARE(image.Placement().right - image.Placement().left, before.right - before.left);

        // Del in the image mode deletes the image and leaves the mode.
        QTest::keyClick(v, Qt::Key_Delete);
        QCOMPARE(Doc().ActiveLayer().Image(), nullptr);
        QCOMPARE(v->EditMode(), EditMode::ThreadSelect);
        QVERIFY(!Enabled(IdImageMode));
    }
};

QTEST_MAIN(LayerCommandsTest)
#include "layer_commands_test.moc"
