// Gradients and the material.
#include "platform/ui/Style.h"

namespace plyx::ui {

Gradient Gradient::evenly(const std::vector<Color>& colors) {
    Gradient g;
    for (size_t i = 0; i < colors.size(); ++i)
        g.stops.push_back({colors[i], colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0.0});
    return g;
}

Color materialColor(Material) {
    // Smoked glass: no blur is drawn here, so the tint alone must keep white
    // ink readable over whatever lies behind, a white desktop included. At
    // this density white ink keeps about 9:1 and white at 0.65 (captions)
    // about 4.9:1 over white, more over anything darker, while the picture
    // behind still shows through a quarter.
    return Color::grey255(16, 0.76);
}

} // namespace plyx::ui
