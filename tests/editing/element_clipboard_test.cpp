// Patterns and fillers through the clipboard's bytes: copy in selection order, paste moved and
// selected in one change, the cascade of successive pastes, fillers by class, bad bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editing/edit_mode.h"
#include "editing/filler_editor.h"
#include "editing/paste_cascade.h"
#include "editing/pattern_editor.h"
#include "model/clipboard_records.h"
#include "model/document.h"
#include "model/line_pattern.h"
#include "model/tally.h"

namespace vemo {
namespace {

// Every pattern passed in is taken to be a CLinePattern.
std::vector<Point> OriginsOf(const std::vector<CVemoPattern*>& patterns) {
    std::vector<Point> v;
    for (const CVemoPattern* p : patterns)
        v.push_back(static_cast<const CLinePattern*>(p)->Origin());
    return v;
}

// The editor is built over the fixture's doc, mode and state, declared before it, and the tests
// drive it by reading and changing those members.
class PatternClipboardTest : public ::testing::Test {
protected:
    PatternClipboardTest() { mode = EditMode::PatternSelect; }

    CVemoPattern* AddLine(Point o) {
        auto p = std::make_unique<CLinePattern>(3);
        p->SetOrigin(o);
        p->SetDestination({o.x + 100, o.y});
        return doc.ActiveLayer().AddPattern(std::move(p));
    }
    // Plays the caller's part, which must tell the document when an edit reports a change.
    EditEffects Do(EditEffects fx) {
        if (fx.documentChanged) doc.DocumentChanged();
        return fx;
    }
    size_t PatternCount() const { return doc.ActiveLayer().Patterns().size(); }

    CVemoDoc doc;
    EditMode mode = EditMode::ThreadSelect;
    PatternEditState state;
    PatternEditor editor{doc, mode, state};
};

// Successive pastes of one copy land 40, then 80 further right and up, each the new selection
// in the order of the copy, each one undo step.
TEST_F(PatternClipboardTest, PastesCascadeAndBecomeTheSelectionInCopyOrder) {
    // Added second-first, so the layer's order differs from the selection's order that the copy
    // must follow.
    CVemoPattern* second = AddLine({500, -500});
    CVemoPattern* first = AddLine({100, -100});
    state.selection = {first, second};
    const std::vector<uint8_t> record = editor.CopyRecord();
    ASSERT_FALSE(record.empty());

    PasteCascade cascade;
    const size_t snapshots = doc.ActiveLayer().SnapshotCount();
    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        // The cascade's offset is applied to both x and y, 40 more on each paste of the same
        // record into the same document.
        const EditEffects fx = Do(editor.Paste(record, cascade.NextOffset(record, &doc)));
        EXPECT_TRUE(fx.documentChanged);
        EXPECT_EQ(mode, EditMode::PatternSelect);
        const int32_t d = 40 * paste;
        EXPECT_EQ(OriginsOf(state.selection),
                  (std::vector<Point>{{100 + d, -100 + d}, {500 + d, -500 + d}}));
        EXPECT_EQ(PatternCount(), 2u + 2u * paste);
        // Each paste, though it adds two patterns, adds one snapshot.
        EXPECT_EQ(doc.ActiveLayer().SnapshotCount(), snapshots + paste);
    }
    // The copies stayed where they were.
    EXPECT_EQ(OriginsOf({first, second}), (std::vector<Point>{{100, -100}, {500, -500}}));
}

// The offset grows by 40 per paste only while both the content and the document stay the same. Any
// change restarts at 40, and returning to an earlier pair does not resume its count, as the last
// two rows show.
TEST(PasteCascade, CountsPastesOfOneContentIntoOneDocument) {
    const std::vector<uint8_t> a{1, 2, 3}, b{1, 2, 4};
    int doc1 = 0, doc2 = 0;
    PasteCascade c;
    struct Row {
        const char* what;
        const std::vector<uint8_t>* content;
        const void* document;
        int32_t offset;
    };
    const Row rows[] = {
        {"first paste", &a, &doc1, 40},
        {"second", &a, &doc1, 80},
        {"third", &a, &doc1, 120},
        {"another content", &b, &doc1, 40},
        {"the first content again", &a, &doc1, 40},
        {"another document", &a, &doc2, 40},
        {"back to the first document", &a, &doc1, 40},
        {"then again", &a, &doc1, 80},
    };
    for (const Row& r : rows) EXPECT_EQ(c.NextOffset(*r.content, r.document), r.offset) << r.what;
    c.Reset();
    EXPECT_EQ(c.NextOffset(a, &doc1), 40) << "after the clipboard changed";
}

// Bytes that are not a list of patterns paste nothing and record nothing.
TEST_F(PatternClipboardTest, BadBytesPasteNothing) {
    CVemoPattern* line = AddLine({100, -100});
    state.selection = {line};
    const std::vector<uint8_t> good = editor.CopyRecord();
    auto filler = std::make_unique<CVemoFiller>(kFillerMat);
    const std::vector<uint8_t> aFiller = ObjectClipboardRecord(filler.get());
    const std::vector<uint8_t> aFillerList =
        ObjectListClipboardRecord(std::vector<CObject*>{filler.get()});
    // Each row is refused before anything is added: the pattern count, the selection and the
    // snapshot count all stay unchanged.
    const std::vector<uint8_t> rows[] = {
        {},
        {good.begin(), good.end() - 1},        // truncated
        {good.begin(), good.begin() + 2},      // the count only
        {0, 0},                                // an empty list
        {0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // a lying count
        aFiller,                               // a filler reference, not a list
        aFillerList,                           // a list of another family
        ThreadClipboardRecord(std::vector<CPin>{CPin(0, 0, 0, 0, false)}),
    };
    const size_t snapshots = doc.ActiveLayer().SnapshotCount();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const EditEffects fx = Do(editor.Paste(rows[i], 40));
        EXPECT_FALSE(fx.documentChanged) << "row " << i;
        EXPECT_EQ(PatternCount(), 1u) << "row " << i;
        EXPECT_EQ(state.selection, (std::vector<CVemoPattern*>{line})) << "row " << i;
    }
    EXPECT_EQ(doc.ActiveLayer().SnapshotCount(), snapshots);
}

// With no selection the copy record is empty. A valid record is still refused once the mode has
// left PatternSelect.
TEST_F(PatternClipboardTest, NothingToCopyAndNoPasteOutsideMode20) {
    EXPECT_TRUE(editor.CopyRecord().empty());
    CVemoPattern* line = AddLine({100, -100});
    state.selection = {line};
    const std::vector<uint8_t> record = editor.CopyRecord();
    mode = EditMode::ThreadSelect;
    EXPECT_FALSE(editor.Paste(record, 40).documentChanged);
    EXPECT_EQ(PatternCount(), 1u);
}

// The filler editor works over this document and mode, which the tests read after each call.
struct FillerFixture {
    CVemoDoc doc;
    EditMode mode = EditMode::FillerSelect;
    FillerEditor editor{doc, mode};
    CLayer& Layer() { return doc.ActiveLayer(); }
};

// Adds each point as a pin, then recomputes the bound so the filler is complete before it is
// copied.
std::unique_ptr<CVemoFiller> Outlined(std::unique_ptr<CVemoFiller> f,
                                      std::initializer_list<Point> points) {
    for (Point p : points) f->AddPoint(CPin(p.x, p.y, 0, 0, false));
    f->RecalcBoundRect();
    return f;
}

// A pasted filler joins the list of its class, whatever its type code, moved and current.
TEST(FillerClipboardTest, PasteGoesToTheListOfItsClassAndBecomesCurrent) {
    struct Row {
        const char* what;
        std::function<std::unique_ptr<CVemoFiller>()> make;
        bool isTally;
    };
    const Row rows[] = {
        {"a mat", [] { return std::make_unique<CVemoFiller>(kFillerMat); }, false},
        {"a plain zone with a tally's code",
         [] { return std::make_unique<CVemoFiller>(kFillerTally); }, false},
        {"a plain zone with the text's code",
         [] { return std::make_unique<CVemoFiller>(kFillerText); }, false},
        {"a button tally", [] { return std::make_unique<CPointEspritBouton>(); }, true},
        {"a crescent", [] { return std::make_unique<CPointEspritCroissant>(); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FillerFixture f;
        auto original = Outlined(r.make(), {{100, -100}, {100, -300}, {300, -300}});
        const std::vector<uint8_t> record = ObjectClipboardRecord(original.get());
        const EditEffects fx = f.editor.Paste(record, 80);
        EXPECT_TRUE(fx.documentChanged);
        ASSERT_NE(f.editor.Current(), nullptr);
        EXPECT_EQ(f.Layer().Tallies().size(), r.isTally ? 1u : 0u);
        EXPECT_EQ(f.Layer().Fillers().size(), r.isTally ? 0u : 1u);
        EXPECT_EQ(f.editor.Current()->ZoneType(), original->ZoneType());
        EXPECT_EQ(f.editor.Current()->Points()[0].Position(), (Point{180, -20}));
        EXPECT_EQ(f.mode, EditMode::FillerSelect);
    }
}

// Nothing is current at first, so the copy is empty. The click inside the triangle makes the
// filler current.
TEST(FillerClipboardTest, CopyIsTheCurrentFillerAndBadBytesPasteNothing) {
    FillerFixture f;
    EXPECT_TRUE(f.editor.CopyRecord().empty());
    f.Layer().AddFiller(Outlined(std::make_unique<CVemoFiller>(kFillerGrille),
                                 {{100, -100}, {100, -300}, {300, -300}}));
    f.editor.ButtonDown({150, -250}, 10);  // selects it
    ASSERT_NE(f.editor.Current(), nullptr);
    const std::vector<uint8_t> record = f.editor.CopyRecord();
    ASSERT_FALSE(record.empty());

    CLinePattern line(2);
    // A truncated record, a null reference, a pattern's record and a list wrapping the filler are
    // each refused, leaving one filler and the same current one. The intact record then pastes a
    // second filler.
    const std::vector<uint8_t> rows[] = {
        {},
        {record.begin(), record.end() - 1},
        {0, 0},  // a null reference
        ObjectClipboardRecord(&line),
        ObjectListClipboardRecord(std::vector<CObject*>{f.editor.Current()}),
    };
    CVemoFiller* current = f.editor.Current();
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_FALSE(f.editor.Paste(rows[i], 40).documentChanged) << "row " << i;
        EXPECT_EQ(f.Layer().Fillers().size(), 1u) << "row " << i;
        EXPECT_EQ(f.editor.Current(), current) << "row " << i;
    }
    EXPECT_TRUE(f.editor.Paste(record, 40).documentChanged);
    EXPECT_EQ(f.Layer().Fillers().size(), 2u);
}

}  // namespace
}  // namespace vemo
