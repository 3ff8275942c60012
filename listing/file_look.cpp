/*
 * Reads a file's picture header once into a shared record and answers later calls from it, or
 * reads afresh without one.
 */
#include "listing/file_look.h"

BOOL PictureHeaderOf(CONST_STRPTR path, FileLook* look, PictureSize* size, BOOL* several) {
    if (!look) return Vek_PictureHeaderOf(path, size, several);
    if (!look->pictureRead) {
        look->picture = Vek_PictureHeaderOf(path, &look->size, &look->several, &look->head);
        look->pictureRead = true;
    }
    *size = look->size;
    if (several) *several = look->several;
    return look->picture;
}
