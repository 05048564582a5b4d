/*
 * Follows purchases from a sandbox store through GameIAPController to the player's gems, coins and
 * energy. The fixture connects the controller to a store of three products and collects the
 * success and failure events as text. Purchase() leaves a known product waiting until Approve() or
 * Fail() settles it, and the checks compare both the balances and the collected events. Other
 * tests cover the shipped catalogue's validation and the screen that settles a waiting purchase.
 */
#include "engine/content/content_error.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/label.hpp"
#include "services/purchases/game_iap_controller.hpp"
#include "services/purchases/sandbox_store_panel.hpp"
#include "tests/data/economy/economy_fixture.hpp"

namespace rotfang {
namespace {

class PurchasesTest : public test::EconomyTest {
protected:
    // The base set-up comes first, as it prepares the game that purchases credit. The sandbox is a
    // member, so it already exists when the controller starts to listen to it.
    void SetUp() override {
        EconomyTest::SetUp();
        GameIAPController::Listen(sandbox);
        GameIAPController::ProductPurchaseSuccess().Add(
            [this](const StorePurchase& purchase) { succeeded.push_back(purchase.product.id); });
        GameIAPController::ProductPurchaseFail().Add([this](const StoreProduct& product, const std::string& reason) {
            failed.push_back(product.id + " " + reason);
        });
    }

    void Buy(const std::string& id) {
        sandbox.Purchase(id);
        sandbox.Approve();
    }

    // The subtypes are written in mixed letter case on purpose of the match: "gems", "Coins" and
    // "ENERGY" must all be recognised. "diamonds" matches no currency, which makes "broken" pay
    // nothing.
    SandboxPurchaseStore sandbox{{
        {.id = "bundle",
         .title = "Bundle",
         .price = 4.99,
         .currencyCode = "EUR",
         .payouts = {{"gems", 100}, {"Coins", 5000}}},
        {.id = "energy", .title = "Energy", .price = 0.99, .currencyCode = "EUR", .payouts = {{"ENERGY", 99.9}}},
        {.id = "broken", .title = "Broken", .price = 0.99, .currencyCode = "EUR", .payouts = {{"diamonds", 10}}},
    }};
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;
};

TEST_F(PurchasesTest, AProductCreditsEveryPayoutAndIsSavedAtOnce) {
    const int gems = State().Gems();
    const int coins = State().Coins();
    std::vector<std::string> reasons;
    State().GemsChanged.Add([&](int, int, const std::string& reason) { reasons.push_back(reason); });

    Buy("bundle");
    EXPECT_EQ(State().Gems(), gems + 100);
    EXPECT_EQ(State().Coins(), coins + 5000);
    // The gems change once, with the reason "IAP", though the same purchase also pays coins.
    EXPECT_EQ(reasons, std::vector<std::string>{"IAP"});
    EXPECT_EQ(succeeded, std::vector<std::string>{"bundle"});

    // A game that dies now, before any other save, keeps what was paid for.
    Restart();
    EXPECT_EQ(State().Gems(), gems + 100);
    EXPECT_EQ(State().Coins(), coins + 5000);
}

TEST_F(PurchasesTest, AQuantityLosesItsFractionAndEnergyHasNoCap) {
    State().SetEnergy(30);
    Buy("energy");
    // 99.9 is cut to 99, not rounded to 100, so 30 + 99 gives 129.
    EXPECT_EQ(State().Energy(), 129);
}

TEST_F(PurchasesTest, AProductThatPaysNothingIsAFailureNotASuccess) {
    const int gems = State().Gems();
    Buy("broken");
    // ExpectError() searches entries already logged, so it has to come after the purchase. Both
    // errors come from the same purchase and are taken one by one.
    log.ExpectError("Failed to parse IAP subtype 'diamonds'.");
    log.ExpectError("paid out nothing");
    EXPECT_TRUE(succeeded.empty());
    EXPECT_EQ(failed, std::vector<std::string>{"broken NothingCredited"});
    EXPECT_EQ(State().Gems(), gems);

    sandbox.Purchase("bundle");
    sandbox.Fail();
    // An unknown id fails at once, with no Approve() or Fail() call. The event still carries the
    // requested id in its product.
    sandbox.Purchase("missing");
    EXPECT_EQ(failed, (std::vector<std::string>{"broken NothingCredited", "bundle UserCancelled",
                                                "missing ProductUnavailable"}));
}

TEST_F(PurchasesTest, TheCatalogueRefusesAProductThatCouldPayNothing) {
    const std::vector<StoreProduct> products =
        ContentSystem::Current().Load<StoreCatalogue>(StoreCatalogue::AssetPath).Products();
    // Without this check an empty catalogue would pass the loop below without testing anything.
    EXPECT_FALSE(products.empty());
    for (const StoreProduct& product : products) {
        EXPECT_EQ(GameIAPController::ProblemOf(product), "") << product.id;
    }
    // Gems is a valid subtype, but a quantity of 0.5 loses its fraction and becomes 0, so loading
    // must already refuse the product.
    Write("Store/Broken",
          "type: StoreCatalogue\nproducts:\n  - {id: x, title: X, price: 1, payouts: [{subtype: "
          "Gems, quantity: 0.5}]}\n");
    EXPECT_THROW(ContentSystem::Current().Load<StoreCatalogue>("Store/Broken"), ContentError);
}

TEST_F(PurchasesTest, TheSandboxScreenShowsAWaitingPurchaseAndItsButtonsSettleIt) {
    // The panel finds its store through this static pointer, which is set before the screen exists
    // and cleared at the end, because the sandbox dies with the fixture.
    SandboxStorePanel::UseStore(&sandbox);
    SceneObject& screen = ContentSystem::Current().Instantiate(SandboxStorePanel::ScreenPath);
    SceneObject& panel = *screen.Find("Panel");
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());

    sandbox.Purchase("bundle");
    // The panel follows the store during a frame, so visibility is checked after one has run.
    Frames(1);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(screen.Find("Shade")->ActiveSelf()) << "the store behind takes no press meanwhile";
    EXPECT_EQ(panel.Find("Product")->GetComponent<Label>()->Text(), "Bundle\n4.99 EUR");
    EXPECT_EQ(panel.Find("Notice")->GetComponent<Label>()->Text(), SandboxPurchaseStore::NothingCharged);
    screen.GetComponent<SandboxStorePanel>()->Approve();
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(screen.Find("Shade")->ActiveSelf());
    EXPECT_EQ(succeeded, std::vector<std::string>{"bundle"});

    sandbox.Purchase("bundle");
    Frames(1);
    // Declining reports the same reason as Fail(), and does so before another frame runs.
    screen.GetComponent<SandboxStorePanel>()->Decline();
    EXPECT_EQ(failed, std::vector<std::string>{"bundle UserCancelled"});
    SandboxStorePanel::UseStore(nullptr);
}

}  // namespace
}  // namespace rotfang
