Once a [adjective] [Animal] met another [adjective] [Animal].
