// What an operation of a part not built yet does when the user asks for it.
#pragma once

// Shows "This function is not available in this version." and changes nothing.
void ShowNotAvailable();
