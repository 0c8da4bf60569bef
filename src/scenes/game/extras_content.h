// The main screen's timed extras: the chest button "boxBtn" and the coin-fish button
// "coinFishBtn" (both parked hidden until they drop into a cell), and the speed-up component
// on the "speedUp" button with its countdown "speedTimeTex" under it.
#pragma once

namespace reef {
class Node;
}
class UIGameMain;

void BuildExtrasContent(reef::Node* gridPanel, reef::Node* speedButton, UIGameMain* screen);
