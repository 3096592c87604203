// Short strings, heap strings, the formatter, standard output and collections.
#include "Harness.h"

#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "framework/base/NewStr.h"
#include "framework/program/TProgram.h"
#include "framework/base/ShortString.h"
#include "framework/base/TCollection.h"

#include <gtest/gtest.h>

namespace {

// Exercises the text and collection building blocks: bounded strings, heap strings, directive
// formatting, program output and an owning pointer collection. The string cases share one rule,
// that text beyond the capacity is dropped quietly, at 255 bytes for heap strings and formatted
// results. The collection cases use a subclass that counts freed items and records errors, so
// ownership and refusals can be seen from outside. Where frees or references are counted, an inner
// block ends the collection's life before the final count is checked.
TEST(ShortString, AssignmentCutsToTheCapacity) {
    using namespace cp437::literals;
    // In code page 437 the accented letter takes one byte, so twelve bytes end exactly after
    // "Confirmación"; in UTF-8 the same word would need thirteen.
    TShortString<12> title = "Confirmación larga"_cp;
    EXPECT_EQ(title.size(), 12u);
    EXPECT_EQ(title, "Confirmación"_cp);
    TShortString<4> s;
    s = std::string_view("abcdef");
    EXPECT_EQ(s, "abcd");
    s = TShortString<12>("xy");
    EXPECT_EQ(s, "xy");
    // Only two of the four places are free, so two letters are appended and the rest dropped; the
    // next append finds the string full and changes nothing.
    s += "zzzz";
    EXPECT_EQ(s, "xyzz");
    s += 'q';
    EXPECT_EQ(s, "xyzz");
    TString big(std::string(300, 'a'));
    EXPECT_EQ(big.size(), 255u);
    // Code page 437 bytes are kept as they are.
    TShortString<3> cp = "\xA0\x82\x13";
    EXPECT_EQ(cp.view(), "\xA0\x82\x13");
}

TEST(NewStr, EmptyGivesNullAndOtherTextsACopy) {
    PString empty = NewStr("");
    EXPECT_EQ(empty, nullptr);
    // StrOf reads a null pointer as empty text, so a caller can compare the result without testing
    // for null first.
    EXPECT_EQ(StrOf(empty), "");
    PString s = NewStr("Unidades");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(*s, "Unidades");
    EXPECT_EQ(NewStr(std::string(400, 'x'))->size(), 255u);
    // Takes the pointer by reference and leaves it null, so the second call below receives null
    // rather than a freed address.
    DisposeStr(s);
    EXPECT_EQ(s, nullptr);
    DisposeStr(s);  // twice is harmless
}

TEST(FormatStr, Directives) {
    struct Case {
        std::string format;
        std::vector<FormatArg> params;
        std::string expected;
    };
    const Case cases[] = {
        {"No hay memoria suficiente.", {}, "No hay memoria suficiente."},
        {"", {}, ""},
        {"%d", {42L}, "42"},
        {"%d", {-42L}, "-42"},
        {"%5d|", {42L}, "   42|"},
        {"%-5d|", {42L}, "42   |"},
        {"%05d", {42L}, "00042"},
        {"%05d", {-42L}, "-0042"},
        {"%1d", {12345L}, "12345"},  // a width never cuts
        {"%x", {255L}, "FF"},
        {"%04x", {0x2D00L}, "2D00"},
        {"%x", {-1L}, "FFFFFFFF"},
        {"%s y %s", {std::string_view("uno"), std::string_view("dos")}, "uno y dos"},
        {"[%6s]", {std::string_view("ab")}, "[    ab]"},
        {"[%-6s]", {std::string_view("ab")}, "[ab    ]"},
        {"[%06s]", {std::string_view("ab")}, "[    ab]"},  // zeros only for numbers
        {"%c%c", {'o', 'k'}, "ok"},
        {"[%3c]", {'x'}, "[  x]"},
        {"100%%", {}, "100%"},
        {"%d%%", {5L}, "5%"},
        {"%d %s", {7L}, "7 "},                 // a missing parameter formats as nothing
        {"[%3s]", {}, "[   ]"},
        {"%d", {'A'}, "65"},                   // a character's code
        {"%s", {12L}, "12"},                   // a number as digits
        {"%q", {1L}, "%q"},                    // unknown: copied
        {"50%", {}, "50%"},                    // a lone percent at the end
        {"%D %S", {3L, std::string_view("x")}, "3 x"},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that the case with an empty format proves the old text is replaced,
        // not kept or appended to.
        std::string out = "previous";
        FormatStr(out, c.format, c.params);
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

TEST(FormatStr, ResultIsAShortString) {
    EXPECT_EQ(FormatStr(std::string(300, 'a')).size(), 255u);
    EXPECT_EQ(FormatStr("%300d", {1L}).size(), 255u);
    EXPECT_EQ(FormatStr("%s-%d", {std::string_view("Alt"), 2L}), "Alt-2");
}

TEST(PrintStr, WritesToTheStandardOutputOfThePlatform) {
    HeadlessScope s;
    TProgram program(*s.platform);
    // No line break is added: the two calls arrive joined in stdoutText, and the byte 0x82 passes
    // through unconverted.
    program.PrintStr("Teclea EXIT para volver a TIVEL... ");
    program.PrintStr("\x82");
    EXPECT_EQ(s.platform->stdoutText, "Teclea EXIT para volver a TIVEL... \x82");
}

// Counts the items it frees and the errors it is told of.
class Counting : public TCollection<int> {
public:
    using TCollection::TCollection;
    // The items must be freed here: once this destructor has finished, virtual calls reach the
    // base FreeItem and the items would go uncounted.
    ~Counting() override { FreeAll(); }
    // Not owned, and null means no counting. The counter must outlive the collection, because the
    // destructor still writes to it.
    int* freed = nullptr;
    std::vector<CollectionError> errors;

protected:
    // Runs for null items too, so an empty entry counts as one freed item.
    void FreeItem(std::unique_ptr<int> item) override {
        if (freed) ++*freed;
        item.reset();
    }
    void Error(CollectionError code, int) override { errors.push_back(code); }
};

TEST(Collection, InsertAtAndCount) {
    Counting c(2, 2);
    EXPECT_TRUE(c.Insert(std::make_unique<int>(1)));
    EXPECT_TRUE(c.Insert(std::make_unique<int>(3)));
    EXPECT_TRUE(c.AtInsert(1, std::make_unique<int>(2)));
    EXPECT_TRUE(c.Insert(nullptr));  // an empty line, as NewStr gives it
    EXPECT_EQ(c.count(), 4);
    // The limit starts at 2, and the third item forces one growth step of 2, which also leaves
    // room for the fourth.
    EXPECT_EQ(c.limit(), 4);  // grew by the delta
    EXPECT_EQ(*c.At(0), 1);
    EXPECT_EQ(*c.At(1), 2);
    EXPECT_EQ(*c.At(2), 3);
    EXPECT_EQ(c.At(3), nullptr);
    EXPECT_EQ(c.IndexOf(c.At(2)), 2);
    EXPECT_TRUE(c.errors.empty());
    // Valid indexes are 0 to 3. A stored null and a bad index both return null, so only the
    // recorded errors tell them apart.
    EXPECT_EQ(c.At(4), nullptr);
    EXPECT_EQ(c.At(-1), nullptr);
    EXPECT_EQ(c.errors, (std::vector<CollectionError>{CollectionError::indexError, CollectionError::indexError}));
}

TEST(Collection, FreeItemIsCalledForEveryItemOnDestruction) {
    int freed = 0;
    {
        Counting c(0, 4);
        c.freed = &freed;
        for (int i = 0; i < 10; ++i) c.Insert(std::make_unique<int>(i));
        c.Insert(nullptr);
        c.AtFree(0);
        EXPECT_EQ(freed, 1);
    }
    // Ten numbers and one null make eleven: AtFree accounted for one, the destructor for the other
    // ten.
    EXPECT_EQ(freed, 11);
}

TEST(Collection, LimitIsReportedAndNeverOverrun) {
    struct Case {
        int limit, delta, inserts;
        int count;       // items kept
        int overflows;   // errors reported
    };
    const Case cases[] = {
        {0, 16, maxCollectionSize, maxCollectionSize, 0},
        {0, 16, maxCollectionSize + 1, maxCollectionSize, 1},
        {0, 1000, maxCollectionSize + 5, maxCollectionSize, 5},  // the last step is cut to the limit
        {maxCollectionSize + 100, 0, maxCollectionSize + 2, maxCollectionSize, 2},
        {3, 0, 5, 3, 2},  // no growth at all
        {0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        int freed = 0;
        {
            Counting col(c.limit, c.delta);
            col.freed = &freed;
            int accepted = 0;
            // Insert returns false when the collection is full and cannot grow. With limit 3,
            // delta 0 and five inserts, items 0 to 2 are accepted and 3 and 4 each report an
            // overflow.
            for (int i = 0; i < c.inserts; ++i) accepted += col.Insert(std::make_unique<int>(i)) ? 1 : 0;
            EXPECT_EQ(accepted, c.count);
            EXPECT_EQ(col.count(), c.count);
            EXPECT_LE(col.limit(), maxCollectionSize);
            EXPECT_EQ(static_cast<int>(col.errors.size()), c.overflows);
            for (auto e : col.errors) EXPECT_EQ(e, CollectionError::overflow);
            // With nothing stored the index would be -1. Otherwise the last value equals its
            // index, as items are appended in order and refusals come only at the end.
            if (c.count > 0) {
                EXPECT_EQ(*col.At(c.count - 1), c.count - 1);
            }
        }
        EXPECT_EQ(freed, c.inserts) << "refused items are freed as well";
    }
}

TEST(Collection, DefaultFreesByDestroying) {
    auto alive = std::make_shared<int>(0);
    {
        TCollection<std::shared_ptr<int>> c;
        c.Insert(std::make_unique<std::shared_ptr<int>>(alive));
        c.Insert(std::make_unique<std::shared_ptr<int>>(alive));
        EXPECT_EQ(alive.use_count(), 3);
        // AtDelete hands the item to the caller instead of freeing it: the count drops to 1, while
        // the references stay at 3, namely alive, the taken item and the one still stored.
        auto taken = c.AtDelete(0);
        EXPECT_EQ(c.count(), 1);
        EXPECT_EQ(alive.use_count(), 3);
    }
    EXPECT_EQ(alive.use_count(), 1);
}

} // namespace
