One [noun].
Two [noun].
Three.
