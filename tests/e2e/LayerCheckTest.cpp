// scripts/check-layers on a small source tree: it must name every include that crosses the
// engine/game boundary by file and line, pass what is allowed, and pass a clean tree.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first, because an ofstream makes none. The stream is a
// temporary, so the file is flushed and closed before the script can read the tree.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

ProcessResult CheckLayers(const fs::path& root) {
    return RunProcess(CONTRAIL_SOURCE_DIR "/scripts/check-layers", {root.string()});
}

TEST(LayerCheck, NamesEveryCrossingIncludeByFileAndLine) {
    ScratchFolder tree;
    Write(tree / "src/platform/render/Mesh.cpp",
          "#include \"platform/render/Mesh.h\"\n"
          "#include <vector>\n"
          "  #  include \"hud/Radar.h\"\n"
          "#include <art/Jets.h>\n"
          "#include <SDL.h>\n"   // the engine may use libraries
          "#include \"../../scenes/Boot.h\"\n");
    // It has no include at all: its place directly under src/platform is what gets reported, hence
    // no line number in the expected text.
    Write(tree / "src/platform/Loose.h", "#pragma once\n");
    Write(tree / "src/hud/Radar.cpp",
          "#include \"hud/Radar.h\"\n"
          "#include \"platform/render/Mesh.h\"\n"
          "#include <fmt/format.h>\n"
          "#include <cstdint>\n"
          "#include \"platform/backends/sdl/SdlWindow.h\"\n"
          "#include <SDL.h>\n"
          "#include <GL/gl.h>\n"
          "#include \"imgui.h\"\n"
          "#include <btBulletDynamicsCommon.h>\n"
          "#include <sqlite3.h>\n"
          "#include <nlohmann/json.hpp>\n"
          "#include <CLI/CLI.hpp>\n"
          "// #include <SDL.h>\n");
    // Neither this file nor main.cpp is in the expected list: src/app may include the SDL headers
    // that src/hud may not.
    Write(tree / "src/menus/Menu.h", "#include \"level/Mission.h\"\n#include \"app/GameScenes.h\"\n");
    Write(tree / "src/app/main.cpp", "#include <SDL.h>\n#include \"platform/backends/sdl/SdlWindow.h\"\n");

    const ProcessResult check = CheckLayers(tree.path());
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
    // One entry per expected output line: 1 for Loose.h, 3 for Mesh.cpp and 8 for Radar.cpp, 12 in
    // all.
    const char* reported[] = {
        "src/platform/Loose.h --",
        "src/platform/render/Mesh.cpp:3: #include \"hud/Radar.h\"",
        "src/platform/render/Mesh.cpp:4: #include <art/Jets.h>",
        "src/platform/render/Mesh.cpp:6: #include \"../../scenes/Boot.h\"",
        "src/hud/Radar.cpp:5: #include \"platform/backends/sdl/SdlWindow.h\"",
        "src/hud/Radar.cpp:6: #include <SDL.h>",
        "src/hud/Radar.cpp:7: #include <GL/gl.h>",
        "src/hud/Radar.cpp:8: #include \"imgui.h\"",
        "src/hud/Radar.cpp:9: #include <btBulletDynamicsCommon.h>",
        "src/hud/Radar.cpp:10: #include <sqlite3.h>",
        "src/hud/Radar.cpp:11: #include <nlohmann/json.hpp>",
        "src/hud/Radar.cpp:12: #include <CLI/CLI.hpp>",
    };
    // A substring search leaves the order of the reports free.
    for (const char* line : reported) EXPECT_NE(check.out.find(line), std::string::npos) << line << "\n" << check.out;
    // Counting newlines catches false reports, which the searches above would miss; even a summary
    // line on standard output would make 13 and fail.
    size_t lines = 0;
    for (char c : check.out) lines += c == '\n';
    EXPECT_EQ(lines, std::size(reported)) << "nothing else is reported:\n" << check.out;
}

TEST(LayerCheck, PassesACleanTree) {
    ScratchFolder tree;
    Write(tree / "src/platform/physics/Rigidbody.h", "#include \"platform/math/Vector3.h\"\n#include <memory>\n");
    // The same Bullet header is reported from src/hud above; under src/platform/backends it is
    // allowed.
    Write(tree / "src/platform/backends/bullet/BulletWorld.cpp", "#include <btBulletDynamicsCommon.h>\n");
    Write(tree / "src/flight/FlightSystem.cpp",
          "#include \"flight/FlightSystem.h\"\n#include \"platform/physics/Rigidbody.h\"\n#include <fmt/format.h>\n");
    const ProcessResult check = CheckLayers(tree.path());
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

} // namespace
