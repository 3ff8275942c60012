// Stand-in for the application core's notification picture.
#include "app/ringhio_image.h"

char RinghioImageBuffer[1024] = "PROGDIR:Images/Ringhio.png";
