/*
 * Loads many damaged copies of a sound scene and checks that each one either loads or is reported,
 * and that the file on disk stays as it was. Vandal makes the copies by spoiling the XML tree, and
 * notes its deeds for the failure message. After each load the test looks at the scene, and now
 * and then lets a random user edit and save it. The seed decides the scene, the damage and the
 * edits alike.
 */
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Platform/SafeFile.h"
#include "Time/TimeSlices.h"
#include "stress/RandomUser.h"
#include "stress/Scenes.h"
#include "stress/Swelling.h"
#include "support/Editor.h"

#include <map>
#include <sstream>

using testing::AnyOf;

namespace {

constexpr int filesPerRound = 50;
constexpr int editsBeforeDamage = 60;
constexpr int editsAfterDamage = 8;
constexpr int deepestNesting = 100'000;
constexpr int swollenPercent = 20;

/// Spoils copies of one scene file.
class Vandal {
public:
    Vandal(QByteArray scene, Dice& dice) : scene(std::move(scene)), dice(dice), swelling(dice) {}

    // The scene is parsed afresh for each copy, so harms do not add up from one copy to the next.
    // About 5 in 100 copies are merely cut short, by at least one byte; the others get 1 to 20
    // harms.
    QByteArray DamagedCopy() {
        deeds.clear();
        // Reset here because a truncated copy returns before Grow, and BeyondLimits would still
        // speak of an earlier copy.
        swelling.beyond = false;
        if (dice.Percent(5)) {
            deeds << "truncated";
            return scene.left(dice.Below(scene.size()));
        }
        tree.load_buffer(scene.data(), scene.size());
        for (int count = dice.OneOf({1, 1, 2, 5, 20}); count > 0; --count) {
            // Repeats serve as weights: of ten entries, three are CrossLink and three SpoilValue.
            // A harm that finds no element gets a null node, on which pugixml's calls do nothing.
            constexpr std::array harms{&Vandal::Drop,       &Vandal::Double,     &Vandal::Nest,
                                       &Vandal::CrossLink,  &Vandal::CrossLink,  &Vandal::CrossLink,
                                       &Vandal::SpoilValue, &Vandal::SpoilValue, &Vandal::SpoilValue,
                                       &Vandal::ChangeClass};
            (this->*dice.OneOf(harms))();
        }
        // Last, so that no other harm takes back what it grew.
        if (dice.Percent(swollenPercent))
            deeds << swelling.Grow(tree);
        std::ostringstream text;
        tree.save(text, "", pugi::format_raw);
        // Nest leaves an empty Abyss element as a marker, which raw format prints in just the form
        // sought here. One that a later harm has filled is not replaced.
        return QByteArray::fromStdString(text.str())
            .replace("<Abyss/>", QByteArray("<Caption>").repeated(deepestNesting) +
                                     QByteArray("</Caption>").repeated(deepestNesting));
    }

    /// What was done to the last copy.
    QStringList deeds;
    /// The last copy holds more than any scene may.
    bool BeyondLimits() const { return swelling.beyond; }

private:
    /// Rare names are as likely as those that every object has. Empty if nothing matches.
    pugi::xml_node SomeElement(const char* query) {
        // A name is drawn first, then one element of that name: among one Snapshot and 99 elements
        // of a single other name, the Snapshot is hit half the time.
        std::map<std::string, std::vector<pugi::xml_node>> byName;
        for (const pugi::xpath_node& match : tree.select_nodes(query))
            byName[match.node().name()].push_back(match.node());
        return byName.empty() ? pugi::xml_node()
                              : dice.OneOf(std::next(byName.begin(), dice.Below(std::ssize(byName)))->second);
    }
    // Both queries start below the root, so the root itself is never drawn. The second takes only
    // elements with children, so that whole branches are hit often enough.
    pugi::xml_node AnyElement() { return SomeElement(dice.Percent(50) ? "/*//*" : "/*//*[*]"); }

    // Call it before the harm, because the path is read while the element is still in place under
    // its old name.
    void Note(pugi::xml_node element, const QString& deed) {
        deeds << QString::fromStdString(element.path()) + ": " + deed;
    }

    void Drop() {
        const pugi::xml_node element = AnyElement();
        Note(element, "dropped");
        element.parent().remove_child(element);
    }

    void Double() {
        const pugi::xml_node element = AnyElement();
        Note(element, "doubled");
        element.parent().insert_copy_after(element, element);
    }

    void Nest() {
        // pugixml refuses to move an element into itself or its own descendants, so such a draw
        // changes nothing.
        pugi::xml_node element = AnyElement();
        Note(element, "nested");
        if (dice.Percent(15))
            element.append_child("Abyss");
        else
            AnyElement().append_move(element);
    }

    /// Makes a link, or an id, name any other thing or the object itself.
    void CrossLink() {
        const pugi::xml_node link = SomeElement(
            "//*[contains(name(), 'ID') or contains(name(), 'Constraints') or name() = 'snapPath' or "
            "name() = 'snapAxis' or name() = 'disabledRotators']");
        const pugi::xml_node target = dice.Percent(20) ? link.parent() : SomeElement("//*[uniqueID]");
        Note(link, QString("linked to a ") + target.name());
        // The id is copied first: when the link is its parent's own uniqueID, the text read and
        // the text overwritten are the same.
        link.text().set(std::string(target.child_value("uniqueID")).c_str());
    }

    void SpoilValue() {
        const pugi::xml_node element = SomeElement("//*[not(*)]");
        const char* value = dice.OneOf({"NaN", "1e300", "-1", "NaN", "1e300", "-1", "-1e300", "Infinity", "0",
                                        "1e-300", "999999", "2147483647", "-2147483648", "", "true", ",,9"});
        Note(element, value);
        element.text().set(value);
    }

    // Only the element's name changes; its fields stay those of the old kind.
    void ChangeClass() {
        pugi::xml_node object = SomeElement("//Canvas/*");
        const char* name = dice.OneOf(objectKindNames);
        Note(object, QString("made a ") + name);
        object.set_name(name);
    }

    const QByteArray scene;
    Dice& dice;
    Swelling swelling;
    pugi::xml_document tree;
};

class DamagedScenes : public Editor, public testing::WithParamInterface<int> {
protected:
    /// A shipped scene; in every other round with edits, which bring in what no demo has.
    QByteArray SoundScene() {
        const QByteArray demo = dice.OneOf(ShippedScenes());
        if (GetParam() % 2 == 0)
            return demo;
        ImportScene(*this, demo);
        Do([this] { Doc().snapshots->MakeNewSnapshot("At first"); });
        Edit(editsBeforeDamage);
        return SceneFileText(*this);
    }

    void Edit(int actions) {
        for (int action = 0; action < actions; ++action)
            user.Act();
        user.ComeToRest();
    }

    void ExpectMessageFor(LoadResult result) const {
        EXPECT_THAT(result, AnyOf(LoadResult::Loaded, LoadResult::Corrupt, LoadResult::Version));
        if (result == LoadResult::Version) {
            EXPECT_EQ(DialogTitle(), "File Version");
        } else if (result == LoadResult::Corrupt) {
            EXPECT_THAT(DialogTitle(), AnyOf("File Integrity Error", "Recall Error"));
        }
        EXPECT_EQ(Doc().preferences->IsDefaultFile(), result != LoadResult::Loaded);
    }

    /// Paints the scene, plays some of it, and leaves it, which saves whatever counts as edited.
    void LookAtScene() {
        Do([this] { Doc().CloseDialog(); });
        TheHost().PaintFrames();
        TheHost().screen = {};
        Do([this] {
            Doc().timeSlices->GoToTime(dice.Between(0, 3), /*jump=*/true);
            Doc().timeSlices->ChangeTimelineMode(TimelineMode::Play);
        });
        for (int glance = 0; glance < 3; ++glance) {
            StepFrames();
            TheHost().SkipTime(700);
        }
        Do([this] { Doc().SetMajorMode(MajorMode::Editor); });
    }

    QByteArray FileOnDisk() const { return SafeFile::Read(ImportedScenePath(*this)).value_or("missing"); }

    // Vandal and user draw from the same dice, so damage and edits repeat together, in the order
    // of the calls.
    Dice dice{GetParam()};
    RandomUser user{*this, dice, RandomUser::Range::EditorOnly};
};

TEST_P(DamagedScenes, LoadOrAreReportedAndStayAsTheyAre) {
    Vandal vandal(SoundScene(), dice);
    for (int file = 0; file < filesPerRound && !HasFailure(); ++file) {
        const QByteArray damaged = vandal.DamagedCopy();
        SCOPED_TRACE(vandal.deeds.join(u'\n').toStdString());
        const auto result = ImportScene(*this, damaged);
        ASSERT_TRUE(result) << "The load never ended";
        ExpectMessageFor(*result);
        // A copy may be oversized and have a spoilt version as well, so a version message is
        // accepted here too.
        if (vandal.BeyondLimits() && result != LoadResult::Version) {
            EXPECT_EQ(result, LoadResult::Corrupt);
            EXPECT_EQ(DialogTitle(), "File Integrity Error");
        }
        LookAtScene();
        EXPECT_FALSE(Doc().screen->IsLockedOut());
        EXPECT_TRUE(FileOnDisk() == damaged) << "The file was rewritten";

        if (dice.Percent(10)) {
            Edit(editsAfterDamage);
            Do([this] { EXPECT_TRUE(Doc().SaveDocument()); });
            // After a failed load the default file is open, so saving the edits must not touch the
            // damaged one.
            EXPECT_TRUE(result == LoadResult::Loaded || FileOnDisk() == damaged) << user.Trail();
            EXPECT_EQ(ImportScene(*this, SceneFileText(*this)), LoadResult::Loaded) << user.Trail();
        }
    }
}

// Unless set otherwise the seeds are 0 and 1, so both kinds of SoundScene get a round.
INSTANTIATE_TEST_SUITE_P(Seed, DamagedScenes, Seeds(2), testing::PrintToStringParamName());

} // namespace
