#pragma once

namespace Engine::Audio {

// Where the mix goes: the system's output device, a buffer in memory (tests,
// offline renders) or nowhere (no device could be opened).
enum class AudioBackend { Device, Loopback, Silent };

} // namespace Engine::Audio
