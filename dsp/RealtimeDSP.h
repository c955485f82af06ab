#pragma once
namespace ostrel { class RealtimeDSP {}; }
