/*
 * Checks how advert revenue is gathered into a stored sum and reported once enough impressions
 * have come in or the game leaves the foreground. Paid impressions enter as SDK events on an
 * AdapterRig; each adds to the count and sum in rig.cache, which is written to a preference store,
 * and a report empties both. Tests read the reports from the analytics fake and the remainder from
 * the cache, and two rigs on one store play the part of a restart.
 */
#include "support/AdapterRig.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

using Platform::IMaxSdk;
using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsType;
using Quorvane::Core::Platform::Analytics::Decimal;
using testing::ElementsAre;
using testing::IsEmpty;

// The stored JSON lives under this key and the load error quotes it, so a changed key would orphan
// the sums already saved on players' devices.
constexpr const char* kCacheKey = "Quorvane.Ads.Applovin.Models.RoasCacheStorage";

void PaidImpression(AdapterRig& rig, double revenue)
{
    const IMaxSdk::AdInfo info = AdapterRig::Impression("inter", "INTER", revenue);
    // The handlers receive a pointer to a local, valid only while Raise runs.
    rig.sdk.Interstitial.OnAdRevenuePaidEvent.Raise("inter", &info);
}

// Each change of state gets its own frame, so work put off until the next frame is done by the
// time this returns.
void ToTheBackground(AdapterRig& rig)
{
    rig.runtime.application().SetPause(true);
    rig.frames.Frame();
    rig.runtime.application().SetPause(false);
    rig.frames.Frame();
}

// The revenue reports sent, each as its "af_revenue".
std::vector<std::string> Sent(const AdapterRig& rig)
{
    // Sums are compared as text, so the digits count too: twenty times 0.01 must read "0.20", not
    // "0.2".
    std::vector<std::string> sums;
    for (const auto& sent : rig.analytics.sent)
        if (sent.name == "ad_impression_roas_value")
            sums.push_back(sent.parameters.Find("af_revenue")->ToString());
    return sums;
}

TEST(RoasValueSenderTest, TheCacheIsSentWhenItIsFullOrTheGameGoesToTheBackground)
{
    struct Case {
        const char* name;
        int cacheCount;
        int impressions;
        bool background;
        std::vector<std::string> sent;
        std::int32_t left;
    };
    // In the last case the fifth of 7 impressions fills the cache and sends 5 x 0.01 = 0.05, and
    // the remaining 2 begin a new sum. An empty cache sends nothing on the way to the background,
    // so no report of zero goes out.
    const std::vector<Case> cases = {
        {"the twentieth impression sends all twenty", 20, 20, false, {"0.20"}, 0},
        {"nineteen wait for more", 20, 19, false, {}, 19},
        {"nineteen and a trip to the background", 20, 19, true, {"0.19"}, 0},
        {"the background with nothing cached", 20, 0, true, {}, 0},
        {"a count of one sends each", 1, 3, false, {"0.01", "0.01", "0.01"}, 0},
        {"past a full cache it starts again", 5, 7, false, {"0.05"}, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AdapterRig rig(AdapterRig::Settings({{"m_adImpressionRoasValueCacheCount", test.cacheCount}}));
        for (int i = 0; i < test.impressions; ++i)
            PaidImpression(rig, 0.01);
        if (test.background)
            ToTheBackground(rig);
        EXPECT_EQ(Sent(rig), test.sent);
        EXPECT_EQ(rig.cache->Data.EventsCount, test.left);
    }
}

TEST(RoasValueSenderTest, TheSumGoesToTheAttributionServiceAloneWithTheDeviceAndTheApplication)
{
    AdapterRig rig(AdapterRig::Settings({{"m_adImpressionRoasValueCacheCount", 2}}));
    PaidImpression(rig, 0.0125);
    PaidImpression(rig, 0.02);
    const auto& sent = rig.analytics.Last("ad_impression_roas_value");
    EXPECT_EQ(sent.type, AnalyticsType::Appsflyer);
    EXPECT_FALSE(sent.defaults);
    // 0.0125 + 0.02 is exactly 0.0325 because the sum is kept as a decimal and not as a binary
    // double.
    EXPECT_EQ(sent.parameters, (AnalyticsParameters{{"af_revenue", *Decimal::Parse("0.0325")},
                                                    {"appsflyer_device_id", "af-id"},
                                                    {"bundle_id", "com.glyphica.game"},
                                                    {"eventCurrency", "USD"}}));
    EXPECT_THAT(rig.log.Texts(Engine::LogLevel::Info),
                testing::Contains("Roas events cache, events count: 2, revenue value: 0.0325"));
}

TEST(RoasValueSenderTest, EachRevenueIsRoundedToFivePlacesAMidpointToTheEvenNeighbour)
{
    // 0.000015 lies midway between 0.00001 and 0.00002 and goes to the even 2; 0.000025 lies
    // midway between 0.00002 and 0.00003 and goes to 2 as well. A rounded value keeps its five
    // places, so 2.5e-6 reads "0.00000", while an exact zero stays "0".
    const std::vector<std::pair<double, const char*>> cases = {
        {0.000012345, "0.00001"}, {0.0125, "0.0125"}, {0.000015, "0.00002"}, {0.000025, "0.00002"},
        {1.234565, "1.23456"},    {0.0, "0"},         {2.5e-6, "0.00000"},   {12.3456789, "12.34568"},
    };
    for (const auto& [revenue, cached] : cases) {
        SCOPED_TRACE(revenue);
        AdapterRig rig;
        PaidImpression(rig, revenue);
        EXPECT_EQ(rig.cache->Data.RevenueValue.ToString(), cached);
    }
}

TEST(RoasValueSenderTest, ImpressionsCountedBeforeARestartArePartOfTheNextSum)
{
    const std::shared_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    {
        // The inner scope destroys the first rig before the second one loads the store. Three
        // impressions stay below the count of four, so they are still waiting there, and the
        // fourth sends 0.01 + 0.02 + 0.03 + 0.04 = 0.10.
        AdapterRig first(AdapterRig::Settings({{"m_adImpressionRoasValueCacheCount", 4}}), store);
        PaidImpression(first, 0.01);
        PaidImpression(first, 0.02);
        PaidImpression(first, 0.03);
        EXPECT_THAT(Sent(first), IsEmpty());
    }
    AdapterRig next(AdapterRig::Settings({{"m_adImpressionRoasValueCacheCount", 4}}), store);
    EXPECT_EQ(next.cache->Data.EventsCount, 3);
    PaidImpression(next, 0.04);
    EXPECT_THAT(Sent(next), ElementsAre("0.10"));
}

TEST(RoasValueSenderTest, EveryChangeOfTheCacheIsOnTheDiskAtOnce)
{
    TempFolder folder;
    const std::shared_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::Open(folder / "prefs.db");
    AdapterRig rig(AdapterRig::Settings({{"m_adImpressionRoasValueCacheCount", 2}}), store);
    // What another process would find in the file, had this one been killed now.
    const auto onDisk = [&] {
        // A second store is opened on the file for every look, so what the rig holds only in
        // memory cannot pass for saved. A missing key parses as JSON null and fails the
        // comparison.
        const auto reader = Engine::PreferenceStore::Open(folder / "prefs.db");
        return nlohmann::json::parse(reader->StoredString(kCacheKey).value_or("null"));
    };
    PaidImpression(rig, 0.0125);
    EXPECT_EQ(onDisk(), nlohmann::json::parse(R"({"EventsCount": 1, "RevenueValue": 0.0125})"));
    PaidImpression(rig, 0.0125);
    EXPECT_EQ(onDisk(), nlohmann::json::parse(R"({"EventsCount": 0, "RevenueValue": 0})")) << "sent, and emptied on the disk too";
}

TEST(RoasValueSenderTest, AStoredCacheThatCannotBeReadIsLoggedAndStartsEmpty)
{
    const std::shared_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    // Valid JSON with text where a number belongs. The readable count of 2 is dropped along with
    // it, since a count without its sum would make the next report wrong.
    store->SetString(kCacheKey, R"({"EventsCount": 2, "RevenueValue": "lots"})");
    AdapterRig rig(AdapterRig::Settings(), store);
    EXPECT_EQ(rig.cache->Data.EventsCount, 0);
    ASSERT_EQ(rig.log.Errors().size(), 1u);
    EXPECT_THAT(rig.log.Errors()[0], testing::StartsWith("Error on load Quorvane.Ads.Applovin.Models.RoasCacheModel by key '" + std::string(kCacheKey)));
    PaidImpression(rig, 0.01);
    EXPECT_EQ(rig.cache->Data.EventsCount, 1);
}

} // namespace
