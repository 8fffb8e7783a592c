/*
 * Runs the desktop consent service through its callbacks: a request is made, the fixture's Frame
 * runs the queue and the service, and only then are the error, the status and the form state
 * checked. Each DesktopConsent gets the region as a constructor flag, so the country lookup is
 * tested apart from the update flow. Objects built over the same dataDir share the stored answer,
 * which is how a second launch is imitated.
 */
#include <memory>
#include <string>

#include "platform/desktop/desktop_consent.h"
#include "platform_fixture.h"

using namespace platform;

class ConsentTest : public PlatformTest {
  protected:
    // Runs an update and returns its error.
    std::string Update(DesktopConsent& consent) {
        // The start value differs both from the empty string, which means success, and from a real
        // message, so a callback that never ran cannot pass for either.
        std::string error = "unanswered";
        consent.RequestUpdate(false, [&](const std::string& e) { error = e; });
        // The callback refers to the local error string, so the answer has to arrive within this
        // one frame, before the function returns.
        Frame(consent);
        return error;
    }
};

TEST_F(ConsentTest, RegionDecidesWhetherConsentIsAsked) {
    struct Case {
        const char* country;
        bool region;
    };
    // Lower-case "gb" has to match like an upper-case code, and CH and NO count although neither
    // is an EU member.
    for (const Case& c : {Case{"DE", true}, Case{"gb", true}, Case{"CH", true}, Case{"NO", true},
                          Case{"US", false}, Case{"RU", false}, Case{"", false}})
        EXPECT_EQ(IsConsentRegion(c.country), c.region) << c.country;
}

TEST_F(ConsentTest, OutsideTheRegionAdsMayBeRequestedAfterTheUpdate) {
    DesktopConsent consent(queue, dataDir, false);
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.canRequestAds());
    EXPECT_EQ(Update(consent), "");
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(consent.privacyOptionsRequirement(), PrivacyOptionsRequirement::NotRequired);
    EXPECT_FALSE(consent.isFormAvailable());
    EXPECT_TRUE(consent.canRequestAds());

    // With no form to show, the call still has to answer, without an error, on the next frame.
    bool done = false;
    consent.LoadAndShowFormIfRequired([&](const std::string& e) { done = e.empty(); });
    EXPECT_FALSE(consent.formShowing());
    Frame(consent);
    EXPECT_TRUE(done);
}

TEST_F(ConsentTest, InTheRegionTheFormIsAskedOnceAndRemembered) {
    {
        DesktopConsent consent(queue, dataDir, true);
        EXPECT_EQ(Update(consent), "");
        EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
        EXPECT_EQ(consent.privacyOptionsRequirement(), PrivacyOptionsRequirement::Required);
        EXPECT_FALSE(consent.canRequestAds());

        std::string result = "unanswered";
        consent.LoadAndShowFormIfRequired([&](const std::string& e) { result = e; });
        // Passing frames do not answer the form: result keeps its start value until AnswerForm is
        // called.
        Frames(3, consent);
        EXPECT_TRUE(consent.formShowing());
        EXPECT_EQ(result, "unanswered") << "the form waits for the player";
        // The form closes at once, but its callback waits for the next frame. Answering false
        // refuses personalised ads only; the status still becomes Obtained and ads may be
        // requested.
        consent.AnswerForm(false);
        EXPECT_FALSE(consent.formShowing());
        Frame(consent);
        EXPECT_EQ(result, "");
        EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
        EXPECT_TRUE(consent.canRequestAds());
    }
    // The first object is gone by now, so the status can only come from the record in dataDir.
    DesktopConsent next(queue, dataDir, true);
    EXPECT_EQ(next.consentStatus(), ConsentStatus::Obtained) << "known before this launch's update";
    EXPECT_EQ(Update(next), "");
    EXPECT_EQ(next.consentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(next.personalizedAds());

    // The form on request: load, then show; showing without loading fails.
    std::string shown = "unanswered";
    next.ShowForm([&](const std::string& e) { shown = e; });
    Frame(next);
    EXPECT_FALSE(shown.empty());
    std::string loaded = "unanswered";
    next.LoadForm([&](const std::string& e) { loaded = e; });
    Frame(next);
    EXPECT_EQ(loaded, "");
    // After a load the form shows within the call, with no frame between. The variable shown still
    // holds the earlier error, so finding it empty below proves that this second callback ran.
    next.ShowForm([&](const std::string& e) { shown = e; });
    EXPECT_TRUE(next.formShowing());
    next.AnswerForm(true);
    Frame(next);
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(next.personalizedAds());
}

TEST_F(ConsentTest, AFailedUpdateReportsItsErrorAndChangesNothing) {
    DesktopConsent consent(queue, dataDir, true);
    consent.FailUpdates("offline");
    EXPECT_EQ(Update(consent), "offline");
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.canRequestAds());
    // An empty message switches the failure off, and the same object then updates normally.
    consent.FailUpdates("");
    EXPECT_EQ(Update(consent), "");
}

TEST_F(ConsentTest, ADamagedRecordCountsAsNoAnswer) {
    // The JSON breaks off in the middle of a value. The stream is a temporary, so the file is
    // written and closed before the service is built.
    std::ofstream(root / "data" / "consent.json") << "{\"answered\": tru";
    DesktopConsent consent(queue, dataDir, true);
    EXPECT_EQ(Update(consent), "");
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
}
