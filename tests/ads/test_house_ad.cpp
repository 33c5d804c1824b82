// The house ad against a loopback server: the request's query, the picture faded in, a tap on it, and every
// way the answer can fail removing the house-ad layer.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "ads/AdManager.h"
#include "ads/AdsFixture.h"
#include "ads/QZADCodeManager.h"
#include "content/NetworkManager.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "support/LoopbackServer.h"

namespace {

// Puts a house-ad layer into a world and lets it talk to a real local server. A test sets the
// server's answers first, calls Start() with the path to ask, then steps frames with Until() or
// Seconds() and looks at the layer, the log and the requests that arrived. Most failures end in
// the layer being removed, which the fixture sees through its weak reference.
class HouseAdTest : public adstest::AdsTest {
protected:
    testsupport::LoopbackServer server;
    QZADCodeManager* codes = nullptr;
    AdManager* ad = nullptr;
    // Weak, so it shows when the layer has been destroyed. The raw pointer ad belongs to the same
    // node and must not be used once Removed() is true.
    engine::WeakRef<engine::Node> adNode;

    /// The house-ad layer as a layout has it, asking `path` of the loopback server.
    void Start(const std::string& path) {
        World();
        engine::Node* canvas = eng->Scene().Find("Canvas");
        engine::Node* node = canvas->CreateChild(AdManager::NODE_NAME);
        // The layer starts far off screen, so a y of 0 later on proves that it was brought in and
        // 4000 that it was left alone.
        node->Rect().anchoredPosition = {0, 4000};
        engine::Node* group = node->CreateChild("AdCanvas");
        group->SetSize({750, 1334});
        // The group starts fully transparent, and Alpha() follows its fade up to 1.
        group->AddComponent<engine::CanvasGroup>()->alpha = 0;
        group->CreateChild("AdBG")->AddComponent<engine::Image>();
        group->CreateChild("AdImage")->AddComponent<engine::Image>();
        ad = node->AddComponent<AdManager>();
        // An empty path gives an empty address rather than the server's root, which is the case
        // where no request may be made.
        ad->baseUrl = path.empty() ? "" : server.Url(path);
        adNode = node->Ref();
        codes = Add<QZADCodeManager>("QZADCodeManager");
        codes->mAdManager = node->Ref();
        Frames(1);
        codes->LoadQZAD(); // the game manager's start-up does this
    }
    /// Frames (with real time for the loopback transfers) until done() or `seconds` of wall time.
    bool Until(const std::function<bool()>& done, double seconds = 5) {
        // The limit is wall time, since a loopback transfer needs real time whatever the game
        // clock says.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before each frame, so no frame runs when it already holds, and
        // none runs after the one that fulfils it.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            eng->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    [[nodiscard]] bool Removed() const { return !adNode.Alive(); }
    // Null when the layer is gone or has no such child. Alpha() below does not check for that, so
    // it may only be called while the layer exists.
    [[nodiscard]] engine::Node* Find(const std::string& path) const { return adNode ? adNode->Find(path) : nullptr; }
    [[nodiscard]] float Alpha() const { return Find("AdCanvas")->GetComponent<engine::CanvasGroup>()->alpha; }

    /// A PNG of w x h pixels.
    std::string Png(int w, int h) {
        // Draws one opaque colour, saves it as a real PNG in the test's directory and reads the
        // bytes back. Each call overwrites the same file, but the returned string is a copy of its
        // own.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
        const std::filesystem::path file = dir / "picture.png";
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
        return engine::ReadFile(file).value_or("");
    }
    void ServeAd(const std::string& answer) {
        server.Route("/ad", {"200 OK", answer});
        server.Route("/pic.png", {"200 OK", Png(64, 48)});
    }
};

TEST_F(HouseAdTest, AnAnswerWithBothAddressesShowsThePictureAndATapOpensTheAppOnce) {
    // The server's own address is spliced between two raw strings, as it is only known at run
    // time. The extra field "x" shows that unknown fields do no harm.
    ServeAd(R"({"app_url": "https://store.example/app/42", "image_url": ")" + server.Url("/pic.png") + R"(", "x": 1})");
    Start("/ad");
    ASSERT_TRUE(Until([&] { return Alpha() >= 1; }));
    ASSERT_EQ(server.Requests().size(), 2u);
    // The whole query is pinned, so a change to a parameter's name, order or value fails here.
    EXPECT_EQ(server.Requests()[0], "/ad?func_id=1&interstitial_registration_id=mystery-standard-android");
    EXPECT_EQ(server.Requests()[1], "/pic.png");
    EXPECT_TRUE(ad->success);
    EXPECT_TRUE(Find("AdCanvas/AdImage")->ActiveSelf());
    EXPECT_EQ(Find("AdCanvas/AdImage")->Size(), (engine::Vec2{64, 48})) << "the picture's native size";
    EXPECT_EQ(Find("AdCanvas/AdImage")->GetComponent<engine::Image>()->GetPicture()->Width(), 64);
    EXPECT_NEAR(adNode->WorldPosition().y, 0, 1e-3) << "ShowQZAD brought the layer on screen";

    ad->OpenAdUrl();
    // The layer's removal is looked for after a frame has run, not straight after the tap.
    Frames(1);
    EXPECT_EQ(device->OpenedURLs(), (std::vector<std::string>{"https://store.example/app/42"}));
    EXPECT_TRUE(Removed());
}

TEST_F(HouseAdTest, WithTheDefaultSpeedThePictureIsOpaqueInTheFirstFrameAfterItsDownload) {
    ServeAd(R"({"app_url": "https://store.example/app", "image_url": ")" + server.Url("/pic.png") + R"("})");
    Start("/ad");
    ASSERT_TRUE(Until([&] { return ad->success; }));
    // An answer counts as a success before its picture is there, so the download is waited for
    // separately.
    ASSERT_TRUE(Until([&] {
        std::shared_ptr<const engine::Picture> picture =
            Find("AdCanvas/AdImage")->GetComponent<engine::Image>()->GetPicture();
        return picture && picture->Width() > 0;
    }));
    // Until() stops right after the frame in which the picture turned up, so the fade must already
    // be complete in that same frame.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    ad->CloseAd();
    Frames(1);
    EXPECT_TRUE(Removed());
}

// Runs each way an answer can be refused through one server, with a new layer each time because
// the previous one has been removed.
TEST_F(HouseAdTest, EveryFailedAnswerRemovesTheLayer) {
    struct Case {
        const char* name;
        testsupport::LoopbackServer::Answer answer;
        const char* warning;
    };
    const Case cases[] = {
        {"no image_url",
         {"200 OK", R"({"app_url": "https://store.example/app"})"},
         "AdRequestCompletedCallback image url not found"},
        {"no app_url",
         {"200 OK", R"({"image_url": "https://cdn.example/a.png"})"},
         "AdRequestCompletedCallback app url not found"},
        {"an answer that is no JSON",
         {"200 OK", "<html>"},
         "AdRequestCompletedCallback: JSON Decode Failed text =[<html>]"},
        {"an empty body", {"200 OK", ""}, "connecting....."},
        {"a server error",
         {"503 Service Unavailable", "busy"},
         "AdRequestCompletedCallback: Server error code =[HTTP 503]"},
        {"a picture the browser could not show",
         {"200 OK", R"({"app_url": "https://a.example", "image_url": "file:///etc/passwd"})"},
         "AdRequestCompletedCallback image url is not http or https: file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        // Setting the route again replaces the answer of the case before, as the path stays the
        // same.
        server.Route("/ad", c.answer);
        Start("/ad");
        ASSERT_TRUE(Until([&] { return Removed(); })) << c.name;
        EXPECT_TRUE(engine::Log::Contains(c.warning)) << c.name;
    }
    // The server counts over the whole loop: six cases with one ad request each make six, and a
    // fetched picture would make it more. The last case does have an image address, but it is
    // refused for its scheme.
    EXPECT_EQ(server.Requests().size(), std::size(cases)) << "no picture was fetched";
}

TEST_F(HouseAdTest, AMissingImageUrlLogsTheWholeAnswer) {
    server.Route("/ad", {"200 OK", R"({"app_url": "https://store.example/app", "campaign": "spring"})"});
    Start("/ad");
    ASSERT_TRUE(Until([&] { return Removed(); }));
    EXPECT_TRUE(engine::Log::Contains("campaign"));
    EXPECT_TRUE(engine::Log::Contains("spring"));
}

TEST_F(HouseAdTest, AServerThatNeverAnswersTimesOutAfterSixtySeconds) {
    // The third value makes the server take the request and stay silent, so only the time-out can
    // end it.
    server.Route("/ad", {"", "", true});
    Start("/ad");
    // With the limit at 60 seconds, the layer must still be there at 59 and be gone by 60.5.
    Seconds(NetworkManager::TIME_OUT - 1);
    EXPECT_FALSE(Removed());
    Seconds(1.5);
    EXPECT_TRUE(Removed());
    EXPECT_TRUE(engine::Log::Contains("AdRequestCompletedCallback: Connection time out!"));
}

TEST_F(HouseAdTest, WithoutAnAddressNothingIsAskedAndNothingShown) {
    // With an empty address no request is made and so no failure is reported: the layer is neither
    // shown nor removed, and its pictures are switched off.
    Start("");
    Seconds(2);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Removed());
    EXPECT_FALSE(Find("AdCanvas/AdImage")->ActiveSelf());
    EXPECT_FALSE(Find("AdCanvas/AdBG")->ActiveSelf());
    EXPECT_NEAR(adNode->Rect().anchoredPosition.y, 4000, 1e-3) << "left off screen";
}

} // namespace

// A picture claiming more pixels than its frame can show (a few kilobytes declaring 30000 x 30000 took gigabytes
// and crashed in the decoder) is refused before decoding; the frame stays empty and the game goes on.
TEST_F(HouseAdTest, APictureClaimingMoreThanItsFrameShowsIsRefusedBeforeDecoding) {
    for (const std::uint32_t side : {3000u, 30000u}) {
        SCOPED_TRACE(side);
        engine::Log::Clear();
        std::string png = Png(64, 48);
        // In a PNG, bytes 16 to 19 hold the width and 20 to 23 the height, highest byte first. For
        // 3000, which is 0x0BB8, the shifts 24, 16, 8 and 0 write 00 00 0B B8 twice. The picture
        // data itself stays that of a 64 x 48 image.
        for (int i = 0; i < 8; ++i)
            png[16 + i] = static_cast<char>(side >> (24 - 8 * (i % 4)));
        server.Route("/big.png", {"200 OK", png});
        ServeAd(R"({"app_url": "https://store.example/app/42", "image_url": ")" + server.Url("/big.png") + R"("})");
        Start("/ad");
        // The layer is not removed in this case, so the log line is what tells that the picture
        // has been dealt with.
        ASSERT_TRUE(Until([&] { return engine::Log::Contains("could not decode picture"); }));
        const std::string size = std::to_string(side);
        EXPECT_TRUE(engine::Log::Contains("it declares " + size + " x " + size + " pixels"));
        // The image still has a picture object, only an empty one, so the call on it is valid.
        EXPECT_TRUE(Find("AdCanvas/AdImage")->GetComponent<engine::Image>()->GetPicture()->Empty());
    }
}
