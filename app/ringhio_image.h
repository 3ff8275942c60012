// The picture of every notification of the copy: the program's drawer
// joined with "Images/Ringhio.png", set at start-up.
#pragma once

extern char RinghioImageBuffer[1024];
