/*
 * Reads the command line into an AppOptions and hands it to the application together with the
 * demo's registration function. The validators check the raw text of an option while it is parsed,
 * so a bad value ends the program with a message before the application starts. Options that are
 * not given keep the defaults of AppOptions.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "demo/DemoRegistration.h"

namespace {

// Whole numbers from `min` up; a refusal says so in words.
CLI::Validator WholeNumber(long long min) {
    const std::string allowed = "a whole number, " + std::to_string(min) + " or more";
    // The lambda holds copies of min and allowed because the validator is used after this function
    // has returned.
    return CLI::Validator(
        [min, allowed](std::string& text) -> std::string {
            std::size_t used = 0;
            long long v = 0;
            try {
                // stoll stops at the first character that does not fit and reports how many it
                // used: "12abc" gives 12 with used at 2, which the length check below refuses.
                v = std::stoll(text, &used);
            } catch (const std::out_of_range&) {
                // This handler must stand before the general one, since out_of_range is itself a
                // std::exception and would otherwise get the wrong message.
                return text + " is too large; give " + allowed;
            } catch (const std::exception&) {
                used = 0;
            }
            // The test for 0 matters for empty text, where used and the size are both 0 and would
            // look like a full match.
            if (used == 0 || used != text.size()) return "\"" + text + "\" is not " + allowed;
            if (v < min) return text + " is not allowed; give " + allowed;
            // An empty string tells CLI11 that the value is accepted; any other string is the
            // error shown.
            return "";
        },
        "INT>=" + std::to_string(min));
}

// Seconds above zero.
CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::size_t used = 0;
            double v = 0;
            try {
                v = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Written as !(v > 0) so that "nan", which stod accepts, is refused along with zero
            // and negatives; the upper bound also stops "inf".
            if (used == 0 || used != text.size() || !(v > 0) || v > 1e6)
                return "\"" + text + "\" is not allowed; give a number of seconds above 0 (0.0166666667 is 60 a second)";
            return "";
        },
        "SECONDS>0");
}

}  // namespace

int main(int argc, char** argv) {
    ov::AppOptions o;
    CLI::App cli{"Orbit Volley: a portrait auto-shooter with an incremental economy"};
    cli.add_flag("--headless", o.headless, "no window, no sound (null back-ends); implies a fixed step");
    cli.add_option("--scene", o.scene, "start in the scene NAME instead of \"Boot\"");
    cli.add_option("--fixed-dt", o.fixedDt, "simulate steps of S seconds (default 1/60 headless)")->check(PositiveSeconds());
    cli.add_option("--frames", o.frames, "stop after N frames")->check(WholeNumber(0));
    cli.add_option("--plays", o.plays, "stop after N finished plays")->check(WholeNumber(0));
    // The option is kept so that its count can be read after parsing.
    auto* seedOption = cli.add_option("--seed", o.seed, "seed of the game's random source");
    cli.add_option("--data-dir", o.dataDir, "the persistent data folder (default $XDG_DATA_HOME/orbitvolley)");
    cli.add_option("--lang", o.lang, "the device language")->check(CLI::IsMember({"ja", "en", "zh-Hans", "zh-Hant", "ko"}));
    cli.add_flag("--autoplay", o.autoplay, "the demo pilot plays, through pointer input only");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the frame given by --at-frame");
    cli.add_option("--at-frame", o.atFrame, "frame of the screenshot (default 1)")->check(WholeNumber(0));
    cli.add_flag("--stats", o.stats, "at exit, print frame-time percentiles and peak counts of units");
    cli.add_flag("--trace", o.trace, "print every GameEvent and UIEvent as it is published");
    cli.add_option("--economy", o.economy, "write one CSV row per finished play (coins, levels, weapons, pulls)");
    cli.add_flag("--offline", o.offline, "the device reports no internet connection");
    cli.add_option("--assets", o.assetRoot,
                   "the asset folder (default: assets/ beside the program, else its prefix's share/orbitvolley)")
        ->check(CLI::ExistingDirectory);
    // On a parse error or --help this macro prints the message and returns from main with the exit
    // code, so the lines below see only accepted options.
    CLI11_PARSE(cli, argc, argv);
    // Counts uses of the option instead of comparing values, so a seed equal to the default still
    // counts as given.
    o.seedGiven = seedOption->count() > 0;
    return ov::RunApplication(o, demo::RegisterDemo);
}
