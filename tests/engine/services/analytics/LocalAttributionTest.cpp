/*
 * Checks the local attribution service in two ways: by reading back the revenue record it writes,
 * and by making calls in the wrong order. Misordered calls must log an error and leave the state
 * unchanged instead of throwing.
 */
#include "services/LocalAttribution.h"

#include <gtest/gtest.h>

#include "ServicesFolder.h"
#include "core/Log.h"

namespace {

using Engine::LocalAttribution;
using Engine::LogLevel;

TEST(LocalAttributionTest, WritesEachAdRevenueRecordAsOneLine) {
    ServicesFolder folder;
    LocalAttribution service;
    service.InitSDK("dev", "app", nullptr);
    service.StartAdRevenue();
    service.StartSDK();
    EXPECT_TRUE(service.IsStarted());

    // The additional parameters become a nested object in the record, where a missing value is
    // written as null and not dropped.
    service.LogAdRevenue({"TestNetwork", Engine::MediationNetwork::ApplovinMax, "USD", 0.0125},
                         {{"ad_format", "rewarded"}, {"user_segment", std::nullopt}});
    const auto records = folder.Records(LocalAttribution::FileName);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["kind"], "ad_revenue");
    EXPECT_EQ(records[0]["monetization_network"], "TestNetwork");
    EXPECT_EQ(records[0]["mediation_network"], "applovin_max");
    EXPECT_DOUBLE_EQ(records[0]["revenue"].get<double>(), 0.0125);
    EXPECT_EQ(records[0]["currency"], "USD");
    EXPECT_EQ(records[0]["additional_parameters"].dump(), R"({"ad_format":"rewarded","user_segment":null})");
}

TEST(LocalAttributionTest, CallsOutOfOrderAreLoggedAndIgnored) {
    ServicesFolder folder;
    Engine::LogCapture log;
    LocalAttribution service;
    // Starting before InitSDK, and building a connector before it is initialised, are each refused
    // with one error, hence the count of 2 below.
    service.StartSDK();
    EXPECT_FALSE(service.IsStarted());
    service.BuildPurchaseConnector();
    EXPECT_EQ(service.PurchaseConnectorState(), LocalAttribution::ConnectorState::None);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);

    // The connector has its own sequence of init, build and observe. It succeeds here although the
    // SDK was never initialised or started, so the two sequences are independent.
    service.InitPurchaseConnector(nullptr, Engine::PurchaseStore::Google);
    service.SetPurchaseConnectorSandbox(true);
    service.BuildPurchaseConnector();
    service.StartObservingTransactions();
    EXPECT_EQ(service.PurchaseConnectorState(), LocalAttribution::ConnectorState::Observing);
    EXPECT_TRUE(service.IsPurchaseConnectorSandbox());
    // Still 2: the calls in the right order added no error.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

}  // namespace
