// frostory-bench: the library benchmarks, then the game's own measures on the
// real game, each in a fresh process of this program, printed as a table
// beside their goals.
//
//     frostory-bench [--game-only | --library-only] [benchmark options]
//     frostory-bench --measure NAME [ARG]
//         one measure; its figures as one JSON line
//     frostory-bench --measure memory 95
//         levels opened: at 95, the 5th level comes round twice
//     frostory-bench --measure profiled WHAT
//         its frames alone, for a profiler (see game_measures.h); WHAT is one of orbit,
//         orbit-large, orbit-drawn, orbit-large-drawn, scroll, scroll-500, start, held-N

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/game_measures.h"
#include "game/game_session.h"

namespace {
using Json = nlohmann::json;
constexpr const char* kResultMark = "frostory-bench-result ";

double PeakMb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0.;
    char line[256];
    double kb = 0.;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lf", &kb) == 1) break;
    std::fclose(status);
    return kb / 1024.;
}

int RunMeasure(const std::string& name, const std::string& arg) {
    try {
        Json out;
        if (name == "level")
            out = measures::Level();
        else if (name == "prepare")
            out = measures::Prepare();
        else if (name == "start")
            out = measures::Start();
        else if (name == "scroll")
            out = measures::Scroll(arg.empty() ? 0 : std::stoi(arg));
        else if (name == "memory")
            out = measures::Memory(0, arg.empty() ? 0 : std::stoi(arg));
        else if (name == "profiled")
            out = measures::Profiled(arg);
        else {
            std::cerr << "frostory-bench: no measure is called " << name << '\n';
            return 2;
        }
        out["process_peak_mb"] = PeakMb();
        std::cout << kResultMark << out.dump() << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "frostory-bench: " << name << ": " << e.what() << '\n';
        std::cout << kResultMark << Json{{"error", e.what()}}.dump() << std::endl;
        return 1;
    }
}

double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs one measure in a child process with its data under `dir`; its figures, or {"error"}.
// `spawnedAt` receives the monotonic time just before the child was started.
Json Child(const std::string& dir, const std::string& name, const std::string& arg = {},
           double* spawnedAt = nullptr) {
    std::filesystem::create_directories(dir);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {{"error", "no pipe"}};
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string log = dir + "/" + name + arg + ".log";
    if (spawnedAt) *spawnedAt = MonotonicMs();
    const pid_t pid = ::fork();
    if (pid == 0) {
        UseFreshFolders(dir);
        ::dup2(pipeEnds[1], 1);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (err >= 0) ::dup2(err, 2);
        ::close(pipeEnds[0]);
        std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>("--measure"),
                                const_cast<char*>(name.c_str())};
        if (!arg.empty()) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(self.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto at = output.rfind(kResultMark);
    if (at == std::string::npos)
        return {{"error", "the measure ended without figures; see " + log}};
    const auto start = at + std::string(kResultMark).size();
    return Json::parse(output.substr(start, output.find('\n', start) - start), nullptr, false);
}

double Number(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : -1.;
}

double MedianOf(std::vector<double> v) {
    if (v.empty()) return -1.;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<double> Numbers(const Json& j, const char* key) {
    std::vector<double> out;
    if (j.contains(key) && j[key].is_array())
        for (const Json& x : j[key])
            if (x.is_number()) out.push_back(x.get<double>());
    return out;
}

// The lowest and highest of repeated figures, with `digits` decimals: how noisy the median is.
std::string SpreadOf(const std::vector<double>& v, int digits) {
    if (v.empty()) return "-";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return fmt::format("{:.{}f}-{:.{}f}", *lo, digits, *hi, digits);
}

struct Row {
    std::string measure, figure, goal;
    bool holds;
};

void PrintTable(const std::vector<Row>& rows) {
    std::cout << fmt::format("\n{:<58} {:>22} {:>14}  {}\n", "measure (540 x 960)", "figure",
                             "goal", "");
    for (const Row& r : rows)
        std::cout << fmt::format("{:<58} {:>22} {:>14}  {}\n", r.measure, r.figure, r.goal,
                                 r.holds ? "holds" : "MISSED");
}

void PrintErrors(const std::vector<std::pair<std::string, Json>>& results) {
    for (const auto& [name, j] : results)
        if (j.is_discarded() || j.contains("error"))
            std::cout << "  " << name << ": "
                      << (j.is_discarded() ? std::string("unreadable figures")
                                           : j["error"].get<std::string>())
                      << '\n';
}

int RunGameMeasures() {
    const std::string root =
        (std::filesystem::temp_directory_path() / ("frostory-bench-" + std::to_string(::getpid())))
            .string();
    std::vector<std::pair<std::string, Json>> results;
    std::cout << "The game's measures (each in a process of its own; logs under " << root << ")"
              << std::endl;

    const Json level = Child(root + "/level", "level");
    results.push_back({"level", level});

    Child(root + "/start", "prepare");
    std::vector<double> startS, openS;
    Json lastStart;
    constexpr int kStarts = 5;
    for (int i = 0; i < kStarts; ++i) {
        double spawned = 0.;
        lastStart = Child(root + "/start", "start", {}, &spawned);
        if (Number(lastStart, "lobby_at_monotonic_ms") > 0)
            startS.push_back((Number(lastStart, "lobby_at_monotonic_ms") - spawned) / 1e3 -
                             std::max(0., Number(lastStart, "first_show_s")));
        if (Number(lastStart, "open_level_s") > 0)
            openS.push_back(Number(lastStart, "open_level_s"));
    }
    results.push_back({"start", lastStart});
    const Json few = Child(root + "/scroll-few", "scroll");
    const Json many = Child(root + "/scroll-many", "scroll", "500");
    results.push_back({"scroll", few});
    results.push_back({"scroll 500", many});
    const Json memory = Child(root + "/memory", "memory");
    results.push_back({"memory", memory});

    std::vector<Row> rows;
    const double game = Number(level, "orbit_frame_ms"), bare = Number(level, "bare_frame_ms");
    rows.push_back(
        {fmt::format("orbit frame, largest level half colored ({} parts)", level.value("parts", 0)),
         fmt::format("{:.1f} / {:.1f} ms = {:.2f}x", game, bare, game / bare), "<= 1.4x",
         game > 0 && bare > 0 && game <= 1.4 * bare});
    rows.push_back({"  (the ratio in each of the rounds taken side by side)",
                    SpreadOf(Numbers(level, "orbit_ratios"), 2), "-", true});
    // The bare loop again with the game's lit program in place of its flat one: how much of
    // the ratio is the shading itself on this GL, before anything the engine adds.
    const double bareLit = Number(level, "bare_lit_frame_ms"),
                 bareBeside = Number(level, "bare_beside_lit_frame_ms");
    rows.push_back({"  (the bare loop's meshes with the game's lit shader, no shadows)",
                    fmt::format("{:.1f} / {:.1f} ms = {:.2f}x bare; game {:.2f}x it", bareLit,
                                bareBeside, bareBeside > 0 ? bareLit / bareBeside : 0.,
                                bareLit > 0 ? game / bareLit : 0.),
                    "-", true});
    rows.push_back({fmt::format("  (triangles a frame: game {} in {} draws, {} cameras; bare {})",
                                level.value("game_triangles", 0), level.value("game_draw_calls", 0),
                                level.value("game_cameras", 0), level.value("bare_triangles", 0)),
                    "", "-", true});
    rows.push_back({"  (UI a frame: layers drawn afresh, canvases drawn straight, composites)",
                    fmt::format("{:.2f} / {:.2f} / {:.2f}", Number(level, "ui_layers_drawn_a_frame"),
                                Number(level, "ui_canvases_straight_a_frame"),
                                Number(level, "ui_layers_composited_a_frame")),
                    "-", true});
    rows.push_back({"  (UI quad draws a frame)",
                    fmt::format("{:.2f}", Number(level, "ui_quad_draws_a_frame")), "-", true});
    const double cpu = Number(level, "game_cpu_ms"), cpuLarge = Number(level, "game_cpu_large_ms");
    rows.push_back({fmt::format("game CPU a frame at {} parts", level.value("parts", 0)),
                    fmt::format("{:.2f} ms", cpu), "<= 1 ms", cpu >= 0 && cpu <= 1.});
    rows.push_back({fmt::format("game CPU a frame at {} parts", level.value("parts_large", 0)),
                    fmt::format("{:.2f} ms = {:.2f}x", cpuLarge, cpu > 0 ? cpuLarge / cpu : 0.),
                    "<= 3x", cpuLarge >= 0 && cpu > 0 && cpuLarge <= 3 * cpu});
    rows.push_back({"  (the medians of the three rounds at each size, ms)",
                    SpreadOf(Numbers(level, "game_cpu_rounds_ms"), 2) + " / " +
                        SpreadOf(Numbers(level, "game_cpu_large_rounds_ms"), 2),
                    "-", true});
    rows.push_back({"  (of which the renderer's preparation of the draws)",
                    fmt::format("{:.2f} ms", Number(level, "draw_preparation_ms")), "-", true});
    rows.push_back({"  (renderer's main-thread CPU a frame, for reference)",
                    fmt::format("{:.2f} ms", Number(level, "render_cpu_ms")), "-", true});
    const double made = Number(level, "materials_made_a_frame"),
                 madeLarge = Number(level, "materials_made_a_frame_large");
    rows.push_back({fmt::format("materials made a frame at {} / {} parts", level.value("parts", 0),
                                level.value("parts_large", 0)),
                    fmt::format("{:.1f} / {:.1f}", made, madeLarge), "none",
                    made == 0. && madeLarge == 0.});
    rows.push_back({"  (materials changed and drawn again: batch keys made a frame)",
                    fmt::format("{:.1f} / {:.1f}", Number(level, "batch_keys_made_a_frame"),
                                Number(level, "batch_keys_made_a_frame_large")),
                    "-", true});
    const double miss = Number(level, "missed_tap_ms"), fill = Number(level, "fill_and_save_ms");
    rows.push_back(
        {"missed tap", fmt::format("{:.3f} ms", miss), "<= 1 ms", miss >= 0 && miss <= 1.});
    rows.push_back({fmt::format("fill with its save ({} timed)", level.value("fills_timed", 0)),
                    fmt::format("{:.3f} ms", fill), "<= 2 ms", fill >= 0 && fill <= 2.});
    const double start = MedianOf(startS), open = MedianOf(openS);
    rows.push_back(
        {fmt::format("process start to lobby, fades aside (median of {})", startS.size()),
         fmt::format("{:.3f} s ({} s)", start, SpreadOf(startS, 3)), "<= 0.3 s",
         startS.size() == kStarts && start >= 0 && start <= 0.3});
    rows.push_back({fmt::format("opening a cached level, fades aside (median of {})", openS.size()),
                    fmt::format("{:.3f} s ({} s)", open, SpreadOf(openS, 3)), "<= 0.2 s",
                    openS.size() == kStarts && open >= 0 && open <= 0.2});
    const double scrollFew = Number(few, "scroll_frame_ms"),
                 scrollMany = Number(many, "scroll_frame_ms");
    rows.push_back(
        {fmt::format("lobby scroll frame, {} episodes against {}", many.value("episodes", 0),
                     few.value("episodes", 0)),
         fmt::format("{:.1f} / {:.1f} ms = {:.2f}x", scrollMany, scrollFew, scrollMany / scrollFew),
         "<= 1.2x", scrollFew > 0 && scrollMany > 0 && scrollMany <= 1.2 * scrollFew});
    double peak = 0.;
    std::string peakOf = "-";
    for (const auto& [name, j] : results) {
        // A measure that goes past play (the level's copied cake) names its peak of play.
        const double p =
            j.contains("peak_mb") ? Number(j, "peak_mb") : Number(j, "process_peak_mb");
        if (p > peak) {
            peak = p;
            peakOf = name;
        }
    }
    rows.push_back({fmt::format("peak memory (largest of every measure's process: {})", peakOf),
                    fmt::format("{:.0f} MB", peak), "<= 200 MB", peak > 0 && peak <= 200});
    const double r5 = Number(memory, "resident_5th_mb"), r50 = Number(memory, "resident_50th_mb");
    const double growth = r5 > 0 ? (r50 - r5) / r5 * 100. : -1.;
    rows.push_back(
        {fmt::format("  (the level's process with its cake copied to {} parts: {:.0f} MB)",
                     level.value("parts_large", 0), Number(level, "process_peak_mb")),
         "", "-", true});
    rows.push_back({"resident growth, 5th to 50th level",
                    fmt::format("{:.0f} -> {:.0f} MB = {:.1f} %", r5, r50, growth), "< 5 %",
                    r5 > 0 && growth < 5.});
    rows.push_back(
        {fmt::format(
             "  (the 50th level is the 5th again, after {} different ones; after returning free "
             "memory {:.0f} MB)",
             memory.value("distinct_levels", 0) - 1, Number(memory, "resident_trimmed_mb")),
         "", "-", true});
    rows.push_back(
        {fmt::format("  (heap in use {:.0f} -> {:.0f} MB, kept free {:.0f} -> {:.0f} MB; nodes {} "
                     "-> {}, components {} -> {})",
                     Number(memory, "heap_5th_mb"), Number(memory, "heap_50th_mb"),
                     Number(memory, "free_held_5th_mb"), Number(memory, "free_held_50th_mb"),
                     memory.value("nodes_5th", 0L), memory.value("nodes_50th", 0L),
                     memory.value("components_5th", 0L), memory.value("components_50th", 0L)),
         "", "-", true});
    for (const char* key : {"resident_by_level_mb", "heap_by_level_mb"})
        rows.push_back(
            {fmt::format("  ({} every 5th level: {})", key[0] == 'r' ? "resident" : "heap in use",
                         memory.contains(key) ? memory[key].dump() : "-"),
             "", "-", true});
    PrintTable(rows);
    PrintErrors(results);
    const bool failed = std::any_of(results.begin(), results.end(), [](const auto& r) {
        return r.second.is_discarded() || r.second.contains("error");
    });
    if (failed) {
        std::cout << "The logs are kept under " << root << '\n';
        return 1;
    }
    std::filesystem::remove_all(root);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--measure")
        return RunMeasure(args[1], args.size() > 2 ? args[2] : "");
    const bool gameOnly = std::find(args.begin(), args.end(), "--game-only") != args.end();
    const bool libraryOnly = std::find(args.begin(), args.end(), "--library-only") != args.end();
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) != "--game-only" && std::string(argv[i]) != "--library-only")
            rest.push_back(argv[i]);
    int count = static_cast<int>(rest.size());
    if (!gameOnly) {
        benchmark::Initialize(&count, rest.data());
        if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 2;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return libraryOnly ? 0 : RunGameMeasures();
}
