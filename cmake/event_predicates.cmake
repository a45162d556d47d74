# The event-kind predicates (isNewPlayer ... isTimeUpdate) are generated from
# the declaration of Event and compiled into tarvik_lib.
set(EVENT_PREDICATES_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/model)
set(EVENT_PREDICATES_OUTPUTS
  ${EVENT_PREDICATES_DIR}/event_predicates.hpp
  ${EVENT_PREDICATES_DIR}/event_predicates.cpp)
add_custom_command(
  OUTPUT ${EVENT_PREDICATES_OUTPUTS}
  COMMAND mk_event_predicates ${CMAKE_CURRENT_SOURCE_DIR}/model/event.hpp Event
          model/event.hpp ${EVENT_PREDICATES_OUTPUTS}
  DEPENDS mk_event_predicates ${CMAKE_CURRENT_SOURCE_DIR}/model/event.hpp
  COMMENT "Generating the event-kind predicates"
  VERBATIM)
target_sources(tarvik_lib PRIVATE ${EVENT_PREDICATES_OUTPUTS})
