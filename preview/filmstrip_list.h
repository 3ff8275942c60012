// The filmstrip's picture list as the listing model uses it.
#pragma once

// Lets the picture-flow gadget drop its list, then frees every picture node
// of FilmstripList; with no nodes it only detaches the list.
void FreeFilmstripList();
