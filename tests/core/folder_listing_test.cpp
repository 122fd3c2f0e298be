// The listing comparison of a folder without change notification, and its
// rule of when a file there counts as finished.

#include "shell/folder_listing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace folder_listing_test
{

using Clock = ListingStability::Clock;
using Wall = std::chrono::system_clock;
using Ms = std::chrono::milliseconds;

// Going through a path gives the name in the system's own character type, so one narrow literal
// serves both editions.
EntryName name(const char* text)
{
    return std::filesystem::path(text).native();
}

// The entries are keyed by name, and emplace keeps the first of two with the same name, so each
// name should be given once.
FolderListing listingOf(const std::vector<ListingEntry>& entries)
{
    FolderListing listing;
    for (const ListingEntry& entry : entries)
        listing.entries.emplace(entry.name, entry);
    return listing;
}

TEST(FolderListing, TellsTheNamesNewGoneAndChanged)
{
    const Wall::time_point old = Wall::now() - std::chrono::hours(1);
    const ListingEntry a{name("a.dxf"), 3, old, old, 0100644};
    ListingEntry grown = a;
    grown.size = 6;
    ListingEntry touched = a;
    touched.modified = old + Ms(1);
    ListingEntry mode = a;
    // Size and both times stay equal here; only the permission bits differ, and that alone must
    // report the name.
    mode.kind = 0100600;
    const ListingEntry b{name("b.dxf"), 1, old, old, 0100644};
    // A deleted file is reported by the name it had in the earlier listing, so the result can hold
    // names that the later listing lacks.
    const struct {
        const char* what;
        FolderListing before;
        FolderListing after;
        std::vector<EntryName> changed;
    } cases[] = {
        {"nothing", listingOf({a}), listingOf({a}), {}},
        {"created", listingOf({a}), listingOf({a, b}), {name("b.dxf")}},
        {"deleted", listingOf({a, b}), listingOf({a}), {name("b.dxf")}},
        {"size", listingOf({a}), listingOf({grown}), {name("a.dxf")}},
        {"modified time", listingOf({a}), listingOf({touched}), {name("a.dxf")}},
        {"mode", listingOf({a}), listingOf({mode}), {name("a.dxf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.after.changedSince(c.before), c.changed);
    }
}

TEST(ListingStability, AFileIsFinishedOnlyAfterAWholeQuietInterval)
{
    constexpr Ms kInterval{1500};
    const Clock::time_point t0{};
    // Two clocks run side by side: listings are timed from t0, file times are set against wall0,
    // and both move on by the same atMs. All file times lie at least 4000 ms back, beyond the
    // interval, so the listings alone decide these cases.
    const Wall::time_point wall0 = Wall::now(); // the wall clock at t0
    const ListingEntry look{name("a.dxf"), 10, wall0 - Ms(5000), wall0 - Ms(5000), 0100644};
    ListingEntry grown = look;
    grown.size = 20;
    grown.modified = grown.changed = wall0 - Ms(4000);
    ListingEntry touched = look;
    touched.changed = wall0 - Ms(4000); // a status change only
    // The wait counts from the first listing that showed the present look. Listed at 0 and asked
    // at 1500, a file has just reached the interval and is finished; grown first listed at 1500
    // and asked about at 1600 has only 100 ms behind it.
    const struct {
        const char* what;
        std::vector<std::pair<int, ListingEntry>> listings; // ms, look
        ListingEntry now;
        int atMs;
        bool writing;
    } cases[] = {
        {"never listed", {}, look, 5000, true},
        {"listed once, just now", {{0, look}}, look, 100, true},
        {"the same for a whole interval", {{0, look}, {1500, look}}, look, 1600, false},
        {"the same since one listing an interval ago", {{0, look}}, look, 1500, false},
        {"changed at the last listing", {{0, look}, {1500, grown}}, grown, 1600, true},
        {"changed since the last listing", {{0, look}, {1500, look}}, grown, 1600, true},
        {"status change", {{0, look}, {1500, touched}}, touched, 2000, true},
        {"quiet again for an interval",
         {{0, grown}, {1500, grown}, {3000, grown}},
         grown,
         3000,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListingStability stability(kInterval);
        for (const auto& [ms, entry] : c.listings)
            stability.noteListing(listingOf({entry}), t0 + Ms(ms));
        // The look at the moment of asking is passed in too, so a file that grew after the last
        // listing counts as being written before any listing shows it.
        EXPECT_EQ(stability.mayBeWriting(c.now.name, &c.now, t0 + Ms(c.atMs), wall0 + Ms(c.atMs)),
                  c.writing);
    }
}

TEST(ListingStability, ARecentOrFutureModificationTimeCountsAsWritingAndAGoneFileDoesNot)
{
    constexpr Ms kInterval{1500};
    const struct {
        int modifiedAgoMs;
        bool writing;
    } cases[] = {{5000, false}, {1500, false}, {1499, true}, {0, true}, {-60000, true}};
    const Wall::time_point wall = Wall::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiedAgoMs);
        // The one listing is 10000 ms old when asked, so the listing rule is met and the
        // modification time decides: an age of 1500 ms is enough, 1499 is not, and -60000 lies a
        // minute in the future.
        const ListingEntry look{name("a.dxf"), 1, wall - Ms(c.modifiedAgoMs), {}, 0100644};
        ListingStability stability(kInterval);
        stability.noteListing(listingOf({look}), Clock::time_point{});
        EXPECT_EQ(stability.mayBeWriting(look.name, &look, Clock::time_point{} + Ms(10000), wall),
                  c.writing);
        // Null stands for a file that is no longer there. It is asked at the very moment of the
        // listing, when a present file would still have its interval to wait.
        EXPECT_FALSE(stability.mayBeWriting(look.name, nullptr, Clock::time_point{}, wall));
    }
}

} // namespace folder_listing_test
