/*
 * Checks how the device identifier is made, stored and reused. With nothing stored, a request
 * hashes the lowered identifier with the salt, keeps the digest under "deviceid" and completes a
 * frame later; a stored or cached value completes at once. The fixture supplies a fixed device
 * identifier, and Request drives the task by stepping frames.
 */
#include "Base/DeviceInfoProvider.h"

#include <fstream>

#include "AnalyticsFixture.h"
#include "Base/HashUtils.h"
#include "core/AssetError.h"

namespace {

class DeviceInfoProviderTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        SetDevice("Device-1234");
    }
    static void SetDevice(std::string id) {
        // The lambda holds its own copy of the id, because the provider is called after this
        // function has returned.
        Engine::Application::SetDeviceIdentifierProvider([id] { return id; });
    }
    // Runs a request to its end, a frame at a time; returns the frames it took.
    static int Request(std::string& out) {
        Engine::Task<std::string> task = DeviceInfoProvider::RequestDeviceId();
        int frames = 0;
        // The cap of five keeps a task that never completes from hanging the test; a task already
        // complete gives 0 frames.
        while (!task.IsCompleted() && frames < 5) {
            Frame();
            ++frames;
        }
        out = task.Result();
        return frames;
    }
    static std::string Stored() { return Engine::KeyValueStore::Instance().GetString("deviceid", ""); }
};

TEST_F(DeviceInfoProviderTest, AFreshInstallStoresTheSaltedDigestOfTheLoweredIdentifier) {
    const std::string salt = DeviceInfoProvider::DeviceIdHashSalt();
    EXPECT_EQ(salt, "nakg1oz6igsu55137xigcpjexmzo5qojv2cogm0") << "the shipped salt never changes";
    std::string id;
    EXPECT_EQ(Request(id), 1) << "a computed identifier is handed out at the next frame";
    // The literal pins the digest itself; the next check alone would still pass if Sha1Hash
    // changed.
    EXPECT_EQ(id, "b324e8c77eceb5bee884bfc1df35324ae638d207");  // SHA-1 of "device-1234" + salt
    EXPECT_EQ(id, HashUtils::Sha1Hash("device-1234", salt));
    EXPECT_EQ(Stored(), id);

    // Cached for the process: the store is not read again.
    Engine::KeyValueStore::Instance().SetString("deviceid", "changed");
    EXPECT_EQ(Request(id), 0);
    EXPECT_EQ(id, "b324e8c77eceb5bee884bfc1df35324ae638d207");
}

TEST_F(DeviceInfoProviderTest, ALaterLaunchKeepsTheStoredIdentifierAndAClearedStoreGetsTheSameOneBack) {
    std::string first;
    Request(first);
    // Relaunch drops the store in memory, so the identifier has to be on disk first.
    Engine::KeyValueStore::Instance().Save();

    Relaunch();
    // A different device makes the check meaningful: a digest computed anew would not equal the
    // first one.
    SetDevice("another-device");
    std::string later;
    EXPECT_EQ(Request(later), 0) << "a stored identifier completes at once";
    EXPECT_EQ(later, first);

    Relaunch();
    // With the store emptied the digest must be computed again, and the same identifier and salt
    // give the same result.
    Engine::KeyValueStore::Instance().DeleteAll();
    SetDevice("Device-1234");
    std::string again;
    Request(again);
    EXPECT_EQ(again, first);
}

TEST_F(DeviceInfoProviderTest, AStoredIdentifierIsUsedAsItIs) {
    Engine::KeyValueStore::Instance().SetString("deviceid", "short");
    std::string id;
    EXPECT_EQ(Request(id), 0);
    EXPECT_EQ(id, "short");
}

TEST_F(DeviceInfoProviderTest, ADamagedSaltAssetFailsTheRequestNamingTheField) {
    const auto root = folder / "assets";
    std::filesystem::create_directories(root / "analytics");
    std::ofstream(root / DeviceInfoProvider::SettingsAsset)
        << R"({"type": "DeviceInfoSettings", "deviceIdHashSalt": "Short"})";
    const std::string oldRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(root.string());
    Engine::Task<std::string> task = DeviceInfoProvider::RequestDeviceId();
    // The root goes back before the assertions, since a failing ASSERT_TRUE returns at once and
    // would leave later tests reading from this folder.
    Engine::Resources::SetRoot(oldRoot);
    ASSERT_TRUE(task.IsFaulted());
    // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                task.Result();
            } catch (const Engine::AssetError& e) {
                EXPECT_NE(std::string(e.what()).find("deviceIdHashSalt"), std::string::npos) << e.what();
                EXPECT_EQ(std::string(e.what()).find("Short"), std::string::npos)
                    << "the salt is never logged";
                throw;
            }
        },
        Engine::AssetError);
    EXPECT_EQ(Stored(), "") << "nothing is stored from a failed request";
}

}  // namespace
