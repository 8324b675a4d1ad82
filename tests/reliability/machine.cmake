# Faults of the machine conversation: every reply byte at every point, over a pseudo-terminal.
# A short pass by default; TARVO_RELIABILITY_LONG=1 in the environment runs the long one.
tarvo_add_test(tarvo_machine_reliability_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ScriptedMachine.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MachineConversationFaultTest.cpp
        ${PROJECT_SOURCE_DIR}/tests/dealer/SessionHarness.cpp
    LIBS tarvo_dealer
)
