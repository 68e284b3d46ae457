// The tone screen's envelope graphs, structure pictures and wave section. They are not
// on the screen yet: their groups make no areas and draw nothing, and the wave pointers
// of ptkgraph.h stay nil.
#include "screens/tone_sections.h"

namespace ptk {

void tone_graph_areas(ScreenBuilder&) {}
void tone_structure_area(ScreenBuilder&) {}
void tone_wave_section(ScreenBuilder&) {}

}  // namespace ptk
