/*
 * Lists the phases of an action; a zero-initialized phase is Disabled.
 */
#pragma once

namespace Engine::Input {

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

} // namespace Engine::Input
