# Sources of the plug-in's shared code, relative to the project root.
set(OSTREL_PLUGIN_SOURCES
    plugin/PluginProcessor.cpp
    plugin/PluginEditor.cpp
    cardui/FontCompat.cpp
    cardui/Fonts.cpp
    cardui/FontResolver.cpp
    cardui/FallbackTypeface.cpp
    cardui/Energy.cpp
    cardui/ParamRow.cpp
    cardui/Slot.cpp
    cardui/CardSurface.cpp
    cardui/CardEditor.cpp
    cardui/VuFeed.cpp
    cardui/VuView.cpp
    cardui/VuInk.cpp
    cardui/VuStorm.cpp
    cardui/VuNightSteel.cpp
)
list(TRANSFORM OSTREL_PLUGIN_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/../")
