/*
 * Checks the small helpers for angles, times, easing, colours, texts and ids against results
 * worked out beforehand. Most of them are plain functions that are called directly. Ids come from
 * a GUID object that takes the time, the platform and the random number from its host; a TestHost
 * plays that part, so that a test can put together the same seed and compare the digests.
 */
#include "Platform/Clock.h"
#include "Toolbox/ColorUtility.h"
#include "Toolbox/Easing.h"
#include "Toolbox/GUID.h"
#include "Toolbox/MyMath.h"
#include "Toolbox/StringUtils.h"
#include "support/TestHost.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <random>

using std::numbers::pi;

TEST(Toolbox, AnglesComeIntoOneTurnHoweverLargeOrSmall) {
    // For -1e-20, adding a full turn rounds to 2 * pi itself, which is no longer within one turn,
    // so 0 is expected. Infinity has no place on the circle and gives 0 too.
    const std::pair<double, double> cases[] = {{-pi / 2, 3 * pi / 2},
                                               {2 * pi, 0},
                                               {4 * pi + 1, 1},
                                               {-1e-20, 0},
                                               {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& [angle, expected] : cases)
        EXPECT_NEAR(MyMath::NormalizeAngle(angle), expected, 1e-12) << angle;
    // Neighbouring doubles of this size lie far more than a turn apart, so only the upper bound is
    // checked.
    EXPECT_LT(MyMath::NormalizeAngle(1e300), 2 * pi);
}

TEST(Toolbox, EpochSecondsRoundHalvesUpwards) {
    EXPECT_EQ(MyMath::MakeEpochTime(QDateTime::fromMSecsSinceEpoch(1'700'000'000'499)), 1'700'000'000);
    EXPECT_EQ(MyMath::MakeEpochTime(QDateTime::fromMSecsSinceEpoch(1'700'000'000'500)), 1'700'000'001);
}

TEST(Toolbox, EasingCurvesPassThroughTheirKnownPoints) {
    // In the first half the curve is 2 * t * t: 2 * 0.0625 is 0.125.
    EXPECT_DOUBLE_EQ(Easing::EaseInOutQuad(0.25), 0.125);
    // Time 3 of 4, starting at 1 and changing by -1: the curve at 0.75 is 0.875, and 1 - 0.875 is
    // 0.125.
    EXPECT_DOUBLE_EQ(Easing::EaseInOutQuad(3, 1, -1, 4), 0.125);
    // A third of the way the curve is (1 - cos(pi / 3)) / 2, or 0.25, and 10 + 8 * 0.25 is 12.
    EXPECT_DOUBLE_EQ(Easing::EaseInOutSine(1, 10, 8, 3), 12);
    EXPECT_DOUBLE_EQ(Easing::EaseOutCubic(0.5), 0.875);
    EXPECT_DOUBLE_EQ(Easing::QuadBell(-0.75), 0.125);
    // The bell is 0 outside -1 to 1.
    EXPECT_DOUBLE_EQ(Easing::QuadBell(2), 0);
}

TEST(Toolbox, ColoursDarkenBrightenAndFadeToWhite) {
    // Each channel is multiplied and cut to a whole number: 255 * 0.7 is 178.5 and gives 0xB2, 128
    // * 0.7 is 89.6 and gives 0x59.
    EXPECT_EQ(ColorUtility(0xFF8000).Factor(0.7), 0xB25900U);
    // 240 * 1.5 is 360, which is held at 0xFF instead of running into the next channel.
    EXPECT_EQ(ColorUtility(0xF08080).Factor(1.5), 0xFFC0C0U);
    // Each channel keeps 0.35 of its distance from 255: for 0x40 that is 191 * 0.35, cut to 66,
    // and 255 - 66 is 0xBD.
    EXPECT_EQ(ColorUtility(0x0040FF).LightFactor(0.35), 0xA6BDFFU);
}

TEST(Toolbox, TextsAreTrimmedCleanedAndSplit) {
    // At the front only the spaces go and the tab stays; at the end line breaks go as well.
    EXPECT_EQ(StringUtils::SuperTrim("  \tWide shot \r\n"), "\tWide shot");
    EXPECT_EQ(StringUtils::SuperTrim(" \n"), "");
    // The forbidden characters are dropped without a replacement, and the spaces that then stand
    // side by side become one.
    EXPECT_EQ(StringUtils::CleanFilename(" Act: a/b\\c ? \"end\"  v1.2 "), "Act abc end v1.2");
    EXPECT_EQ(StringUtils::CleanFilename("%?*|<>"), "");
    // Only the first break splits, and a return with a line feed is one break. A text without a
    // break gives an empty list, not a list of one.
    EXPECT_EQ(StringUtils::ExtractLines("a\r\nb\nc"), QStringList({"a", "b\nc"}));
    EXPECT_EQ(StringUtils::ExtractLines("a\n"), QStringList({"a", ""}));
    EXPECT_TRUE(StringUtils::ExtractLines("one line").isEmpty());
}

TEST(Toolbox, TheEncodedSizeOfATextIsWhatAFileHoldsOfIt) {
    for (const QString& text : {QString(), QString("plain"), QString("a\rb"), QString("\u20ac\u00e9"),
                                QString::fromUtf8("\xf0\x9f\x8e\xac cut")}) {
        SCOPED_TRACE(text.toStdString());
        const qsizetype stored = StringUtils::EncodeBreaks(text).toUtf8().size();
        EXPECT_EQ(StringUtils::EncodedSize(text), stored);
        EXPECT_EQ(StringUtils::EncodedPrefix(text, stored), text.size());
    }
    // A lone surrogate counts as the widest thing it could be written as.
    EXPECT_GE(StringUtils::EncodedSize(QString(QChar(0xd800))), QString(QChar(0xd800)).toUtf8().size());
    // A cut keeps a pair of surrogates whole, and a long text is read only past the limit.
    const QString film = QString::fromUtf8("a\xf0\x9f\x8e\xac");
    // The film sign takes four bytes after the one for the letter, so a limit of 4 leaves only the
    // letter.
    EXPECT_EQ(StringUtils::EncodedPrefix(film, 4), 1);
    // A carriage return is stored as more than five bytes, so it does not fit behind the letter.
    EXPECT_EQ(StringUtils::EncodedPrefix(u"a\rb", 6), 1);
    // The answer is one more than the limit, not the full size: it says only that the text is too
    // long.
    EXPECT_EQ(StringUtils::EncodedSize(QString(100, '\r'), 10), 11);
}

TEST(Toolbox, IdsAreGroupedDigestsThatDifferWithinOneMillisecond) {
    // The first 32 hexadecimal digits of the seed's SHA-1, in capitals and grouped 8-4-4-4-12.
    EXPECT_EQ(GUID::FromSeed("abc"), "A9993E36-4706-816A-BA3E-25717850C26C");
    TestHost host;
    GUID guid(host);
    EXPECT_NE(guid.create(), guid.create());
}

TEST(Toolbox, AnIdIsTheDigestOfTheTimeThePlatformTheRandomNumberAndTheCounter) {
    struct FixedRandom : TestHost {
        double Random() override { return 0.25; }
    } host;
    GUID guid(host);
    // The time moves on after the object is made, so an id built from the time of its construction
    // would not match.
    host.SkipTime(1234);
    // The parts are joined without separators and in this order; the counter is the only one that
    // changes from one id to the next here.
    const auto seed = [&host](const QByteArray& counter) {
        const SystemDescription& system = host.System();
        return QByteArray::number(host.GetClock().CurrentDateTime().toMSecsSinceEpoch()) +
               (system.osName + system.runtimeVersion).toUtf8() +
               QByteArray::number(0.25 * std::numeric_limits<double>::max(), 'e', 17) + counter;
    };
    EXPECT_EQ(guid.create(), GUID::FromSeed(seed("0")));
    EXPECT_EQ(guid.create(), GUID::FromSeed(seed("1")));
    // Made ahead, over more than one part of the work, and then one by one again.
    guid.MakeAhead(130);
    for (int counter = 2; counter < 134; ++counter)
        ASSERT_EQ(guid.create(), GUID::FromSeed(seed(QByteArray::number(counter)))) << counter;
}

TEST(Toolbox, TheRandomPartOfAnIdIsWrittenAsQtWritesIt) {
    std::vector<double> values{0,
                               -0.0,
                               5e-324,
                               1e-300,
                               1.5,
                               1e39,
                               1e40,
                               -1e40,
                               2.5e200,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity()};
    // As the ids take them: a fraction of the largest number.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> fraction(0, 1);
    for (int i = 0; i < 20000; ++i)
        values.push_back(fraction(random) * std::numeric_limits<double>::max());
    for (const double value : values)
        ASSERT_EQ(GUID::RandomDigits(value), QByteArray::number(value, 'e', 17)) << value;
}
