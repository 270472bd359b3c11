#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

#include "app/BenchProgress.h"
#include "app/BotNarrator.h"
#include "app/InputRecorder.h"
#include "app/PlayerBot.h"
#include "app/ScriptChecks.h"
#include "app/ScriptRunner.h"
#include "meta/StoredProgress.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/FixedStepClock.h"
#include "platform/device/DeviceService.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/AnalyticsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/window/NoDisplayError.h"
#include "platform/window/WindowPlacement.h"
#include "platform/window/WindowService.h"
#include "scenes/SceneCatalog.h"

namespace icetag {

namespace {
// Only checks that one of the two variables is set and not empty. Opening the window can still
// fail, which openWindow() handles separately.
bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

GameRunner::GameRunner(AppOptions options) : options_(std::move(options)), clock_(options_.fps) {}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
GameRunner::~GameRunner() = default;

int GameRunner::prepare() {
    engine_ = std::make_unique<Engine>(options_.seed);
    Engine& e = *engine_;
    e.debugLog().setEcho(options_.debugLog);

    if (!options_.trace.empty() && !e.trace().openFile(options_.trace)) {
        std::cerr << "icetag: cannot write the trace file " << options_.trace << '\n';
        return 2;
    }
    if (!options_.script.empty()) {
        try {
            auto commands = LoadScript(options_.script);
            if (auto refused = scriptChecks().refusal(commands)) {
                std::cerr << "icetag: " << *refused << '\n';
                return 2;
            }
            script_ = std::make_unique<ScriptRunner>(
                options_.script, std::move(commands),
                [this](const std::string& file) { saveScreenshot(file); });
            script_->setStall([this](double seconds) { stallOwed_ += seconds; });
        } catch (const ScriptError& err) {
            std::cerr << "icetag: " << err.what() << '\n';
            return 2;
        }
    }
    if (options_.autoplay) {
        narrator_ = std::make_unique<BotNarrator>(options_.quiet ? nullptr : &std::cout);
        bot_ = std::make_unique<PlayerBot>(e, *options_.autoplay, options_.skill, options_.seed,
                                           *narrator_);
        char intro[128];
        std::snprintf(intro, sizeof intro, "Autoplay %s, seed %llu, skill %.2f",
                      AutoplayModeName(*options_.autoplay),
                      static_cast<unsigned long long>(options_.seed), options_.skill);
        narrator_->say(intro);
    }

    if (int code = provideSettings(); code != 0) return code;
    if (options_.benchLevel) {
        std::string why;
        if (!SeedBenchProgress(e.service<StoredSettingsService>(), *options_.benchLevel, why)) {
            std::cerr << "icetag: " << why << '\n';
            return 2;
        }
        if (bot_) bot_->benchOneLevel(*options_.benchLevel, options_.benchArena);
    }
    if (!options_.headless) openWindow();
    // A game started from a launcher whose window failed would otherwise play on unseen and
    // never end.
    if (!options_.headless && !windowed_ && !script_ && !bot_ && !options_.seconds) {
        std::cerr << "icetag: there is nothing to play without a window; --autoplay MODE, "
                     "--script FILE or --seconds S plays headless\n";
        return 1;
    }
    if (int code = prepareRecorder(); code != 0) return code;
    if (script_ || bot_ || recorder_) e.setInputFeeder([this](Input& in) { feedInput(in); });
    provideServices();

    SceneSetup setup;
    setup.headless = !windowed_;
    RegisterScenes(e, setup);
    if (!e.hasScene(options_.scene)) {
        std::cerr << "icetag: there is no scene with build index " << options_.scene << '\n';
        return 2;
    }
    try {
        e.BootScene(options_.scene);
    } catch (const std::exception& err) {
        std::cerr << "icetag: " << err.what() << '\n';
        return 2;
    }
    return 0;
}

ScriptChecks GameRunner::scriptChecks() const {
    std::optional<std::filesystem::path> dirOverride;
    if (!options_.dataDir.empty()) dirOverride = options_.dataDir;
    return {options_.script,
            DataDirectory::resolve(dirOverride),
            {options_.trace, options_.record, options_.screenshot}};
}

int GameRunner::prepareRecorder() {
    if (options_.record.empty()) return 0;
    const std::string header =
        "# IceTag inputs, one frame step of 1/" + std::to_string(FixedStepClock::kStepsPerSecond) +
        " s, seed " + std::to_string(options_.seed) + ", first scene " +
        std::to_string(options_.scene) +
        ".\n# Replay with the same --seed and stored progress, at any --fps.\n";
    recorder_ = std::make_unique<InputRecorder>(options_.record, header);
    if (!recorder_->ok()) {
        std::cerr << "icetag: cannot write the recording " << options_.record << '\n';
        return 2;
    }
    auto observe = [this](Button& button) { recorder_->buttonClicked(*engine_, button); };
    if (script_) script_->setPressObserver(observe);
    if (bot_) bot_->setClickObserver(observe);
    if (window_) window_->pointer().setClickObserver(observe);
    return 0;
}

// The recorder goes last so that it sees what the script and the bot put into this frame's input.
void GameRunner::feedInput(Input& input) {
    if (script_) script_->feed(*engine_, input);
    if (bot_) bot_->feed(input);
    if (recorder_) recorder_->endOfInput(*engine_, input);
}

void GameRunner::paceFrame() {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / options_.fps));
    const auto now = Clock::now();
    if (nextFrameDue_.time_since_epoch().count() == 0 || now > nextFrameDue_ + frame) {
        // The first frame, or behind (a slow frame): draw at once and keep the rate from here.
        nextFrameDue_ = now + frame;
        return;
    }
    std::this_thread::sleep_until(nextFrameDue_);
    nextFrameDue_ += frame;
}

void GameRunner::openWindow() {
    if (!displayAvailable()) {
        std::cerr << "icetag: no display found; running headless\n";
        return;
    }
    // Where the player left it, from the first frame on.
    WindowConfig config;
    // Drawing at a rate of our own, or as fast as it goes, waits for no vertical blank.
    config.vsync = !options_.fpsGiven && !options_.unpaced;
    if (options_.sceneDensity) config.sceneDensityCap = *options_.sceneDensity;
    if (auto placement = WindowPlacement::load(engine_->service<StoredSettingsService>()))
        placement->configure(config);
    // The sound device before the window: with none to be had, SDL takes up to a tenth of a
    // second to let go of its audio, and that runs while the GL driver loads.
    // What it says about the device counts only if the window opens (headless runs are silent).
    std::ostringstream audioSays;
    MixerSession::Release releaseAudio;
    speakers_ = openAudioDevice(AudioOutput::Speakers, audioSays, &releaseAudio);
    config.alongsideOpening = std::move(releaseAudio);
    try {
        window_ = &engine_->provide(std::make_unique<WindowService>(*engine_, config));
        windowed_ = true;
    } catch (const NoDisplayError& err) {
        std::cerr << "icetag: " << err.what() << ", running headless\n";
    } catch (const std::exception& err) {
        std::cerr << "icetag: cannot open a window (" << err.what() << "); running headless\n";
    }
    if (windowed_) {
        std::cerr << audioSays.str();
    } else {
        speakers_.reset();
    }
}

// Serves both script commands and --screenshot. A missing window or a failed write is only
// reported on stderr and leaves the exit code alone.
void GameRunner::saveScreenshot(const std::string& file) {
    if (!window_) {
        std::cerr << "icetag: no window, screenshot " << file << " skipped\n";
        return;
    }
    if (!window_->saveScreenshot(file))
        std::cerr << "icetag: cannot write screenshot " << file << '\n';
}

int GameRunner::provideSettings() {
    std::optional<std::filesystem::path> dirOverride;
    if (!options_.dataDir.empty()) dirOverride = options_.dataDir;
    dataDir_ = DataDirectory::resolve(dirOverride);
    if (!dataDir_.empty()) {
        // Two games on one store would each overwrite what the other saved.
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        dataLock_ = std::make_unique<DataDirectoryLock>(dataDir_);
        if (dataLock_->state() == DataDirectoryLock::State::InUse) {
            std::cerr << "icetag: the stored progress in " << dataDir_.string()
                      << " is in use by another running game; close that one first, or give "
                         "another --data-dir\n";
            return 2;
        }
    }
    engine_->provide(std::make_unique<StoredSettingsService>(*engine_, dataDir_));
    return 0;
}

void GameRunner::provideServices() {
    Engine& e = *engine_;
    e.provide(std::make_unique<DeviceService>(
        e, DeviceOverrides{options_.memoryMb, options_.offline, options_.online}));

    // A run that must replay the same takes nothing from thread timing, and an interstitial
    // closes by itself as it does headless.
    const bool deterministic = !windowed_ || options_.deterministicInWindow();
    LocalAnalyticsOptions analytics;
    analytics.waitForCheckOnPoll = deterministic;
    e.provide(std::make_unique<AnalyticsSdkService>(
        e, std::make_unique<LocalAnalyticsSdk>(dataDir_, &e.trace(), analytics)));
    HouseAdsOptions ads;
    if (deterministic) ads.autoCloseInterstitialAfter = 2.0;
    e.provide(std::make_unique<AdsSdkService>(e, std::make_unique<HouseAdsSdk>(ads, &e.trace())));

    e.provide(std::make_unique<AudioService>(e, std::move(speakers_)));
}

// The order of the tests decides which reason is reported when several hold at once: a script that
// has failed reports "error" even if the time limit is also reached.
bool GameRunner::shouldEnd(std::string& reason) const {
    if (script_ && script_->error()) {
        reason = "error";
        return true;
    }
    if (script_ && script_->finished()) {
        reason = "script";
        return true;
    }
    // The small tolerance is for rounding: steps such as 1/60 s can add up to a hair under the
    // limit, which would cost one extra frame.
    if (options_.seconds && engine_->time().unscaledTime() + 1e-9 >= *options_.seconds) {
        reason = "seconds";
        return true;
    }
    if (bot_ && bot_->finished()) {
        reason = "autoplay";
        return true;
    }
    if (engine_->quitRequested()) {
        reason = "quit";
        return true;
    }
    return false;
}

int GameRunner::run() {
    while (step()) {
    }
    return finish();
}

bool GameRunner::step() {
    Engine& e = *engine_;
    if (shouldEnd(endReason_)) return false;
    try {
        const int due = clock_.stepsFor(frameSeconds());
        for (int i = 0; i < due; ++i) {
            if (i > 0 && shouldEnd(endReason_)) return false;
            e.runStep(FixedStepClock::kStepSeconds);
        }
        e.presentFrame();
        ++framesShown_;
    } catch (const std::exception& err) {
        std::cerr << "icetag: " << err.what() << '\n';
        endReason_ = "error";
        exitCode_ = 1;
        return false;
    }
    return true;
}

double GameRunner::frameSeconds() {
    const double stall = std::exchange(stallOwed_, 0.0);
    // Headless and unpaced, a displayed frame is its share of a second, so the run plays out
    // the same however fast the machine is.
    if (!windowed_ || options_.unpaced) return 1.0 / options_.fps + stall;
    using Clock = std::chrono::steady_clock;
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces a page, and nothing may block in it.
    const double unseenStall = stall;
#else
    // A script's stall really waits, so the window catches up as after any slow frame.
    if (stall > 0) std::this_thread::sleep_for(std::chrono::duration<double>(stall));
    const double unseenStall = 0;
    // Without --fps the display's refresh paces the window (vsync).
    if (options_.fpsGiven) paceFrame();
#endif
    const auto now = Clock::now();
    if (framesShown_ == 0) {
        lastFrame_ = now;
        return FixedStepClock::kStepSeconds;
    }
    const double took = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return took + unseenStall;
}

int GameRunner::finish() {
    Engine& e = *engine_;
    int code = exitCode_;
    if (script_ && script_->error()) {
        std::cerr << "icetag: " << *script_->error() << '\n';
        code = kScriptStoppedExitCode;
    }
    // A bench run that could not play what it was asked to is no measurement.
    if (bot_ && bot_->failed() && code == 0) code = 2;
    if (!options_.screenshot.empty()) saveScreenshot(options_.screenshot);
    // What the user asked to have written and did not get is a failed run.
    auto writeFailed = [&](const char* what, const std::string& file) {
        std::cerr << "icetag: could not write " << what << ' ' << ScriptExcerpt(file, 200)
                  << " (is the disk full?)\n";
        if (code == 0) code = 1;
    };
    if (recorder_ && !recorder_->finish(e.time().frameCount()))
        writeFailed("the recording", options_.record);
    if (narrator_)
        narrator_->summary(AutoplayModeName(*options_.autoplay), options_.skill,
                           e.time().unscaledTime(), StoredProgress(e).read(StoredKeys::TotalCoins));
    e.trace().setClock(e.time().frameCount(), e.time().unscaledTime());
    e.trace().end(endReason_);
    if (!e.trace().closeFile() && !options_.trace.empty())
        writeFailed("the whole trace to", options_.trace);
    if (window_) WindowPlacement::of(window_->window()).save(e.service<StoredSettingsService>());
    return code;
}

}  // namespace icetag
