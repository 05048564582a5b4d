#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>

namespace rotfang {

class Application;
class ContentSystem;

/// The shipped assets as a content system of `app`, with the game's types registered; none, and the
/// benchmark skipped with the reason, when no assets folder lies beside the program. `folder`, when given,
/// receives the folder's path.
ContentSystem* AddShippedContent(Application& app, benchmark::State& state, std::filesystem::path* folder = nullptr);

}  // namespace rotfang
