pragma ComponentBehavior: Bound
import QtQuick

// The summary engine at work, drawn still: four steps done, the last running.
Column {
    objectName: "thinkingChecklist"
    spacing: 14
    Repeater {
        model: [[true, "Reading transcript…"], [true, "Analyzing the transcript content"], [true, "Analyzing the user's notes"],
                [true, "Identifying a mismatch"], [false, "Determining the actual meeting topic"]]
        NotePageChecklistStep {
            required property var modelData
            done: modelData[0]
            title: modelData[1]
        }
    }
}
