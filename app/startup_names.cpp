// What a copy names at start-up: its temporary files in T: (a drawer private
// to the user), the picture of its notifications and the machine facts.
#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "app/startup.h"
#include "online/online_services.h"
#include "platform/dos/paths.h"
#include "platform/expansion/machine.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"

// Fills global text buffers and numbers that are empty until the functions here run: the temporary
// file paths, the notification picture's path and the machine facts. The three functions don't
// depend on each other, so their order is free. A second call simply writes the values anew.
char RinghioImageBuffer[1024] = "";
char OV_ArchivePreview[128] = "";
char OV_OS4ReadMe[128] = "";
char OV_AmiReadMe[128] = "";
char OV_MP3Pic[128] = "";
char OV_EXIF[128] = "";
char OV_jpegtran[128] = "";
char OV_MusicBrainz[128] = "";
char OV_MusicBrainzPreview[128] = "";

ULONG gmit_machine = 0;
char gmit_MachineString[30] = "";
UQUAD gmit_memorysize = 0;
char gmit_Extensions[100] = "";

namespace {

// The name pointer carries no length, so each buffer put in the table must hold the 128 bytes that
// MakeTemporaryFileNames assumes.
struct TemporaryName {
    char* name;
    const char* suffix;
};
const TemporaryName kTemporaryNames[] = {
    {OV_ArchivePreview, "ArchivePreview"}, {OV_OS4ReadMe, "OS4README"}, {OV_AmiReadMe, "AMIREADME"},
    {OV_MP3Pic, "MP3Pic"},                 {OV_EXIF, "EXIF"},           {OV_jpegtran, "jt"},
    {OV_MusicBrainz, "MB"},                {OV_MusicBrainzPreview, "MBP"},
};

}  // namespace

void MakeTemporaryFileNames(ULONG copyNumber) {
    for (const TemporaryName& t : kTemporaryNames) {
        // Copy 2 with suffix "jt" gets "T:OV2_jt", so copies running side by side don't share a
        // file. sizeof t.name would be the size of a pointer, hence the literal 128.
        std::snprintf(t.name, 128, "T:OV%lu_%s", static_cast<unsigned long>(copyNumber), t.suffix);
    }
}

void MakeRinghioImageName() {
    // The drawer goes in first, because AddPart extends the path already in the buffer.
    BoundedCopy(RinghioImageBuffer, ProgramDir, sizeof RinghioImageBuffer);
    dos::AddPart(RinghioImageBuffer, "Images/Ringhio.png", sizeof RinghioImageBuffer);
}

void ReadMachineFacts() {
    // Both start as null so that a string the call leaves unset becomes an empty text below.
    CONST_STRPTR machineString = nullptr, extensions = nullptr;
    expansion::GetMachineInfoTags(expansion::GMIT_Machine, &gmit_machine, expansion::GMIT_MachineString,
                                  &machineString, expansion::GMIT_MemorySize, &gmit_memorysize,
                                  expansion::GMIT_Extensions, &extensions, utility::TAG_END);
    BoundedCopy(gmit_MachineString, machineString ? machineString : "", sizeof gmit_MachineString);
    BoundedCopy(gmit_Extensions, extensions ? extensions : "", sizeof gmit_Extensions);
}
