/*
 * Checks that a button's stored properties go out to a property store and come back unchanged, and
 * that a bad stored value stops the load. customise() gives a button distinctive values,
 * snapshot() reads its state through the getters into one comparable value, and MapPropertyStore
 * carries hand-built or saved maps into load(). The order in which keys are applied matters
 * throughout, because setting one property can overwrite another. The last test works on the text
 * form of a font alone, without a button.
 */
#include "soft_button_host.h"

#include "softbutton/qt/persistent_forms.h"
#include "softbutton/qt/property_store.h"

#include <QBuffer>

namespace
{

// SEP and SEF stand before SEM and C after it, so a mode clears the stored shell values while the
// stored caption survives the mode's label. HT stands last, which lets the failure test use it as
// a sign that the load stopped early.
const QStringList kKeyOrder{"FoD", "FoC", "SEP", "SEF", "SEM", "DEM", "DEB", "E",   "BC", "FC",
                            "MC",  "DC",  "F",   "C",   "MP",  "MI",  "TF",  "SFL", "HT"};

// Keys that differ only in letter case would collapse into one entry here; kKeyOrder has no such
// pair.
QVariantMap lowerCase(const QVariantMap& values)
{
    QVariantMap out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

struct Snapshot {
    qint32 focusDraw, seMode, deBorder, mousePointer;
    quint32 focusColor, backColor, foreColor, moveColor, downColor;
    QString seParameters, seFile, caption, font;
    bool deMove, enabled, trueFalse, styleForList;
    quint8 helpTools;
    QImage icon;
    QPoint hotSpot;
    // Compares member by member, so a field added above joins the round-trip check by itself. The
    // icon is held as a QImage because that type compares by content, which QPixmap does not
    // offer.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(SoftButton& b)
{
    // The braces fill the members by position, so this list must follow the declaration order;
    // swapping two neighbours of one type would still compile.
    return {
        b.focusDraw(),       b.shellMode(),       b.edgeBorder(),          b.mousePointer(),
        b.focusColor(),      b.backColor(),       b.foreColor(),           b.hoverColor(),
        b.downColor(),       b.shellParameters(), b.shellFile(),           b.caption(),
        b.font().toString(), b.edgeOnHover(),     b.isEnabled(),           b.trueFalse(),
        b.styleForList(),    b.helpTools(),       b.mouseIcon().toImage(), b.mouseIconHotSpot()};
}

QPixmap picture()
{
    // A diagonal on a transparent ground: losing the alpha channel or flipping the picture along
    // one axis would change the image.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 0; i < 32; ++i)
        image.setPixelColor(i, i, Qt::black);
    return QPixmap::fromImage(image);
}

// A control with nothing left at its default.
void customise(SoftButton& b)
{
    // Setting the mode also relabels the button, so it has to come before setCaption() or the
    // caption would be lost.
    b.setShellMode(3);
    b.setShellFile("/usr/bin/env");
    b.setShellParameters("printf \"a b\"");
    b.setFocusDraw(1);
    b.setFocusColor(colours::rgb(1, 2, 3));
    b.setEdgeBorder(2);
    b.setEnabled(false);
    b.setBackColor(colours::system(colours::kWindow));
    b.setForeColor(colours::rgb(9, 8, 7));
    b.setHoverColor(colours::rgb(4, 5, 6));
    b.setDownColor(colours::system(colours::kHighlight));
    QFont font(QStringLiteral("DejaVu Serif"));
    // A fractional size, which would not survive being rounded to whole points.
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setItalic(true);
    font.setStrikeOut(true);
    b.setFont(font);
    b.setCaption("&Run it");
    b.setMouseIcon(picture(), QPoint(4, 0));
    b.setMousePointer(99);
    b.setTrueFalse(true);
    b.setHelpTools(7);
}

} // namespace

TEST(SoftButtonPersistence, SaveWritesAllKeysInOrderEvenForDefaults)
{
    test_host::Host host;
    MapPropertyStore store;
    host.button->save(store);
    EXPECT_EQ(store.writeOrder(), kKeyOrder);
    EXPECT_EQ(store.values().value("FoC").metaType().id(), QMetaType::Int);
    // With its top bit set the colour is negative as a signed 32-bit number, -2147483633, hence
    // the cast on the expected side.
    EXPECT_EQ(store.values().value("BC").toInt(), qint32(0x8000000F));
    EXPECT_EQ(store.values().value("HT").metaType().id(), QMetaType::UChar);
    EXPECT_EQ(store.values().value("MI").toByteArray(), QByteArray());
}

TEST(SoftButtonPersistence, SaveThenLoadRestoresTheSameControl)
{
    test_host::Host original;
    customise(*original.button);
    MapPropertyStore saved;
    original.button->save(saved);

    // The second pass hands over the same values under lower-case keys, so the lookup must ignore
    // letter case.
    for (bool lower : {false, true}) {
        MapPropertyStore store(lower ? lowerCase(saved.values()) : saved.values());
        // Declared before the button so that the button is destroyed first and leaves its parent's
        // child list; otherwise the window would delete an object on the stack.
        QWidget window;
        SoftButton restored(QStringLiteral("tlTest"), &window);
        ASSERT_TRUE(restored.load(store)) << store.error().toStdString();
        EXPECT_TRUE(store.error().isEmpty());
        EXPECT_TRUE(snapshot(restored) == snapshot(*original.button)) << lower;
        EXPECT_EQ(restored.caption(), "&Run it");
        EXPECT_EQ(restored.shellParameters(), "printf \"a b\"");
        EXPECT_EQ(restored.widget()->cursor().hotSpot(), QPoint(4, 0));
        MapPropertyStore again;
        restored.save(again);
        EXPECT_EQ(again.values(), saved.values());
    }
}

TEST(SoftButtonPersistence, LoadOrderDecidesTheShellValuesAndTheCaption)
{
    struct Case {
        QVariantMap stored;
        QString caption, seFile, seParameters;
        qint32 focusDraw, deBorder;
    };
    // In the first row SEM 1 clears the parameters already read, then C puts "www" over the mode's
    // label. The second row has no C and ends with the display name, not "Run-file". In the
    // fourth, DEM turns FoD 1 into 2 and the later DEB 2 is stored as 0.
    const Case cases[] = {
        {{{"sem", 1}, {"sef", "host"}, {"sep", "p"}, {"c", "www"}}, "www", "host", "", 0, 0},
        {{{"sem", 3}, {"sef", "file"}, {"sep", "p"}}, "tlTest", "file", "p", 0, 0},
        {{{"sem", 0}, {"sef", "file"}, {"sep", "p"}, {"c", "Go"}}, "Go", "", "", 0, 0},
        {{{"dem", true}, {"fod", 1}, {"deb", 2}}, "tlTest", "", "", 2, 0},
        {{{"sfl", true}, {"c", "Pick"}}, "...", "", "", 2, 0},
        {{{"deb", 1}, {"fod", 3}}, "tlTest", "", "", 3, 1},
    };
    for (const Case& c : cases) {
        QWidget window;
        SoftButton button(QStringLiteral("tlTest"), &window);
        MapPropertyStore store(c.stored);
        ASSERT_TRUE(button.load(store)) << store.error().toStdString();
        EXPECT_EQ(button.caption(), c.caption);
        EXPECT_EQ(button.shellFile(), c.seFile);
        EXPECT_EQ(button.shellParameters(), c.seParameters);
        EXPECT_EQ(button.focusDraw(), c.focusDraw);
        EXPECT_EQ(button.edgeBorder(), c.deBorder);
    }
}

TEST(SoftButtonPersistence, ValueThatDoesNotConvertStopsTheLoad)
{
    struct Case {
        const char* key;
        QVariant value;
    };
    // The numeric rows lie just or far outside their ranges: 40000 is above the signed 16-bit
    // limit of 32767, 256 and -1 miss 0 to 255, and 3.0e10 exceeds 2147483647.
    const Case cases[] = {
        {"FoD", "abc"},
        {"FoC", "0x12"},
        {"DEM", "maybe"},
        {"E", QVariantList{}},
        {"MP", 40000},
        {"MP", "x"},
        {"HT", 256},
        {"HT", -1},
        {"F", "no font here"},
        {"F", "Sans,0,400,0,0,0,0,0"},
        {"MI", QByteArray("not a picture")},
        {"FoD", 3.0e10},
    };
    for (const Case& c : cases) {
        // SEF and HT are markers, one read early and one last. SEM is 3 because mode 0 would clear
        // the shell file again.
        QVariantMap values{{"SEM", 3}, {"SEF", "f"}, {"HT", 5}};
        // Replaces an entry with the same key, so the HT rows overwrite the good 5.
        values.insert(QString::fromLatin1(c.key), c.value);
        MapPropertyStore store(values);
        QWidget window;
        SoftButton button(QStringLiteral("tlTest"), &window);
        EXPECT_FALSE(button.load(store)) << c.key;
        EXPECT_TRUE(store.error().contains(QLatin1String(c.key))) << store.error().toStdString();
        // Keys before the failing one were applied, the ones after it not.
        EXPECT_EQ(button.helpTools(), 0) << c.key;
        if (QByteArray(c.key) != "FoD" && QByteArray(c.key) != "FoC") {
            EXPECT_EQ(button.shellFile(), "f") << c.key;
        }
    }
}

TEST(SoftButtonPersistence, StoredValuesInOtherTypesConvert)
{
    // DEM has to come out false here, since a true value would force DEB to 0 instead of the 2
    // expected below.
    MapPropertyStore store({{"fod", "3"},
                            {"foc", QVariant::fromValue<quint32>(0x80000012u)},
                            {"dem", "False"},
                            {"e", 0},
                            {"deb", 1.5}, // rounds to the even neighbour
                            {"ht", "12"},
                            {"mi", QString()}});
    QWidget window;
    SoftButton button(QStringLiteral("tlTest"), &window);
    ASSERT_TRUE(button.load(store)) << store.error().toStdString();
    EXPECT_EQ(button.focusDraw(), 3);
    EXPECT_EQ(button.focusColor(), 0x80000012u);
    EXPECT_FALSE(button.edgeOnHover());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.edgeBorder(), 2);
    EXPECT_EQ(button.helpTools(), 12);
    EXPECT_TRUE(button.mouseIcon().isNull());
}

TEST(SoftButtonPersistence, FontForm)
{
    persistent::FontForm form;
    // The text holds family, size, weight, character set and four flags, of which the first is
    // bold and the third underline. The character set travels beside the font in FontForm.
    ASSERT_TRUE(persistent::fontFromText("MS Sans Serif,8.25,400,238,0,0,1,0", form));
    EXPECT_EQ(form.font.family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(form.font.pointSizeF(), 8.25);
    EXPECT_FALSE(form.font.bold());
    EXPECT_TRUE(form.font.underline());
    EXPECT_EQ(form.charSet, 238);
    EXPECT_EQ(persistent::fontToText(form.font, form.charSet),
              "MS Sans Serif,8.25,400,238,0,0,1,0");
    // A family with a comma, and the bold flag over the weight.
    ASSERT_TRUE(persistent::fontFromText("Odd, Family,10,400,0,1,0,0,0", form));
    // The text has nine comma-separated pieces; the last seven are the fixed fields, so the first
    // two together make the name.
    EXPECT_EQ(form.font.family(), "Odd, Family");
    EXPECT_TRUE(form.font.bold());
    EXPECT_EQ(int(form.font.weight()), 700);
}
