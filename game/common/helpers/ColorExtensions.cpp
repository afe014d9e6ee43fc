/*
 * Rewrites a graphic's colour with a new alpha, using the header's colour overload for the value.
 */
#include "game/common/helpers/ColorExtensions.h"

#include "engine/ui/Graphic.h"

namespace Fernhollow::Extensions {

Engine::UI::Graphic& ColorExtensions::SetAlpha(Engine::UI::Graphic& graphic, float alpha)
{
    graphic.SetColor(SetAlpha(graphic.GetColor(), alpha));
    return graphic;
}

} // namespace Fernhollow::Extensions
