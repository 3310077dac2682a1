#pragma once
// The clock's two faces, each a window of its own.
namespace app {

// The square face (the main window) and the round one.
enum class Face { Square, Round };

}  // namespace app
